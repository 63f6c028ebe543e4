#include "engine/FrameLoop.h"

#include <algorithm>

#include "engine/MainThreadQueue.h"
#include "engine/Time.h"

void FrameLoop::LoadScene() {
  scene_.Reload([this](Scene& s) {
    for (auto& f : onBeforeBuild) f();
    if (sceneBuilder) sceneBuilder(s);
  });
  accumulator_ = 0;
}

void FrameLoop::Tick(double realDt) {
  ++Time::frameCount;
  const float unscaled = static_cast<float>(std::min(realDt, static_cast<double>(Time::maximumDeltaTime)));
  Time::realtimeSinceStartup += realDt;
  Time::unscaledDeltaTime = unscaled;
  Time::unscaledTime += unscaled;
  const float scaled = unscaled * Time::timeScale;
  MainThreadQueue::RunDue();

  // Physics catches up with scaled time one fixed step at a time; the step
  // length and time scale are read anew each step, as the game changes them.
  accumulator_ += scaled;
  lastSteps_ = 0;
  scene_.StartPending();
  const double startTime = Time::time;
  while (Time::fixedDeltaTime > 0 && accumulator_ >= Time::fixedDeltaTime - 1e-7) {
    const float step = Time::fixedDeltaTime;
    Time::inFixedTimeStep = true;
    Time::deltaTime = step;
    Time::fixedTime += step;
    scene_.StartPending();
    scene_.FixedUpdateAll();
    if (physics) physics->Step(step);
    Time::inFixedTimeStep = false;
    accumulator_ -= step;
    ++lastSteps_;
  }
  if (accumulator_ < 0) accumulator_ = 0;
  // What is left over is the share of a step the drawing runs behind.
  if (Time::fixedDeltaTime > 0) Time::fixedStepFraction = static_cast<float>(std::min(1.0, accumulator_ / Time::fixedDeltaTime));
  if (physics && Time::fixedDeltaTime > 0) physics->InterpolateDrawnPoses(Time::fixedStepFraction);

  Time::deltaTime = scaled;
  Time::time = startTime + scaled;
  Time::timeSinceLevelLoad += scaled;
  scene_.StartPending();
  scene_.UpdateAll();
  scene_.RunRoutines();
  scene_.LateUpdateAll();
}

void FrameLoop::EndFrame() {
  scene_.RunEndOfFrameRoutines();
  scene_.DestroyQueued();
  if (scene_.reloadRequested()) {
    for (auto& f : onSceneEnd) f();
    LoadScene();
  }
}
