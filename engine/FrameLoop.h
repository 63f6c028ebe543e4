#pragma once
// One frame of the game, in this order:
//   1. input (sampled by the caller before Tick); service callbacks due this
//      frame (MainThreadQueue)
//   2. physics steps while the accumulated scaled time covers the step:
//      pending Start calls, FixedUpdate of all, one physics step (the physics
//      layer dispatches trigger and contact events inside it); then the drawn
//      poses of interpolated bodies for the time left over
//   3. Start of every component that has not started
//   4. Update of all
//   5. timed sequences whose wait ends in this frame
//   6. LateUpdate of all
//   7. render (the caller, between Tick and EndFrame)
//   8. end-of-frame sequences
//   9. queued destruction; a requested scene reload
#include <functional>
#include <vector>

#include "engine/Scene.h"

/// Steps a physics world by one fixed step; the physics layer implements it.
class PhysicsStepper {
 public:
  virtual ~PhysicsStepper() = default;
  virtual void Step(float dt) = 0;
  /// After the frame's steps: bodies that ask for it are drawn at `alpha`
  /// (0..1) of the way from their pose before the last step to their pose
  /// after it (see Transform::DrawnPose).
  virtual void InterpolateDrawnPoses(float alpha) { (void)alpha; }
};

class FrameLoop {
 public:
  explicit FrameLoop(Scene& scene) : scene_(scene) {}

  /// Builds the scene anew on a reload (and on the first LoadScene).
  std::function<void(Scene&)> sceneBuilder;
  /// Called after each reload's old objects are gone, before the builder runs
  /// (store checkpoints, physics resets).
  std::vector<std::function<void()>> onBeforeBuild;
  /// Called at the end of a frame whose scene is about to be reloaded, while
  /// its objects still stand (a replay notes how the run ended).
  std::vector<std::function<void()>> onSceneEnd;
  PhysicsStepper* physics = nullptr;

  /// Destroys what does not survive and runs the builder now.
  void LoadScene();
  /// Phases 1-6 for `realDeltaSeconds` of real time.
  void Tick(double realDeltaSeconds);
  /// Phases 8-9.
  void EndFrame();
  /// Tick + EndFrame with nothing drawn (headless).
  void RunFrame(double realDeltaSeconds) {
    Tick(realDeltaSeconds);
    EndFrame();
  }
  /// Number of physics steps taken in the last Tick.
  int lastPhysicsSteps() const { return lastSteps_; }

 private:
  Scene& scene_;
  double accumulator_ = 0;
  int lastSteps_ = 0;
};

/// Reload requests from game code, routed to the scene being played.
struct SceneManager {
  static void LoadScene() {
    if (Scene* s = Scene::current()) s->RequestReload();
  }
};
