// Timed sequences and time: scaled and real waits, stopping, nesting, and
// the number of physics steps per frame.
#include <gtest/gtest.h>

#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Time.h"

namespace {

// Adds nothing to Component; it is just an owner on which routines can be started and stopped.
class Host : public Component {};

// Stands in for physics and counts calls, ignoring the step length.
struct CountingStepper : PhysicsStepper {
  int steps = 0;
  void Step(float) override { ++steps; }
};

class RoutineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    // Time is static and outlives a test, so a time scale set by one test would otherwise leak
    // into the next.
    Time::Reset();
    host = scene.CreateObject("host")->AddComponent<Host>();
  }
  // Returns the number of 60 Hz frames run. The limit ends the loop if the flag is never set, so a
  // broken wait fails an expectation instead of hanging.
  int FramesUntil(const bool& flag, int limit = 100000) {
    int n = 0;
    while (!flag && n < limit) {
      loop.RunFrame(1.0 / 60.0);
      ++n;
    }
    return n;
  }
  // Must be declared before loop, which is constructed from it.
  Scene scene;
  FrameLoop loop{scene};
  Host* host = nullptr;
};

// The routine keeps a reference to flag, so the caller's variable must outlive it.
Routine SetAfterScaled(double s, bool& flag) {
  co_await WaitForSeconds(s);
  flag = true;
}
Routine SetAfterReal(double s, bool& flag) {
  co_await WaitForSecondsRealtime(s);
  flag = true;
}

}  // namespace

TEST_F(RoutineFixture, ScaledWaitsStretchWithTimeScaleRealWaitsDoNot) {
  Time::timeScale = 0.1f;
  bool scaledDone = false, realDone = false;
  host->StartRoutine(SetAfterScaled(1.0, scaledDone));
  host->StartRoutine(SetAfterReal(1.0, realDone));
  const int realFrames = FramesUntil(realDone);
  EXPECT_NEAR(realFrames, 60, 1);
  EXPECT_FALSE(scaledDone);
  // Continues from the frames already run, so the sum is the full scaled wait: 1 / 0.1 = 10
  // seconds, or 600 frames. The tolerance allows for rounding in the accumulated time.
  const int more = FramesUntil(scaledDone);
  EXPECT_NEAR(realFrames + more, 600, 2) << "one scaled second at 0.1 is ten real seconds";
}

TEST_F(RoutineFixture, FirstStepRunsAtOnceAndTheRestInLaterFrames) {
  int step = 0;
  // The captures live in the lambda object, not in the coroutine frame. The lambda must therefore
  // stay a named local while its routine runs; calling a temporary one would leave the captures
  // dangling after the first suspension.
  auto r = [&]() -> Routine {
    step = 1;
    co_await NextFrame();
    step = 2;
    // Even a zero wait suspends, so step 3 belongs to the following frame.
    co_await WaitForSeconds(0);
    step = 3;
  };
  host->StartRoutine(r());
  EXPECT_EQ(step, 1);
  loop.RunFrame(1.0 / 60);
  EXPECT_EQ(step, 2);
  loop.RunFrame(1.0 / 60);
  EXPECT_EQ(step, 3);
  EXPECT_EQ(scene.runningRoutineCount(), 0u);
}

TEST_F(RoutineFixture, StoppingEndsSequences) {
  int ticks = 0;
  auto forever = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  };
  const RoutineHandle a = host->StartRoutine(forever());
  host->StartRoutine(forever());
  loop.RunFrame(1.0 / 60);
  // Two routines tick once each on starting and once each in the frame.
  EXPECT_EQ(ticks, 4);
  host->StopRoutine(a);
  loop.RunFrame(1.0 / 60);
  // Only the second routine is left to tick, which shows that a handle stops one sequence and not
  // its siblings.
  EXPECT_EQ(ticks, 5);
  host->StopAllRoutines();
  loop.RunFrame(1.0 / 60);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(scene.runningRoutineCount(), 0u);

  // A sequence that stops every sequence of its owner, itself included,
  // finishes its current step and never resumes.
  int after = 0;
  auto selfStop = [&]() -> Routine {
    // Suspending first makes the stop happen while the frame loop is resuming this routine, not
    // inside StartRoutine.
    co_await NextFrame();
    host->StopAllRoutines();
    ++after;
    co_await NextFrame();
    ++after;
  };
  host->StartRoutine(selfStop());
  loop.RunFrame(1.0 / 60);
  loop.RunFrame(1.0 / 60);
  EXPECT_EQ(after, 1);
}

TEST_F(RoutineFixture, DestroyedOwnerEndsItsSequences) {
  int ticks = 0;
  auto forever = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  };
  host->StartRoutine(forever());
  scene.Destroy(host->gameObject());
  loop.RunFrame(1.0 / 60);
  loop.RunFrame(1.0 / 60);
  EXPECT_EQ(scene.runningRoutineCount(), 0u);
  // One tick comes from the start. The bound leaves room for one more, so the test does not depend
  // on whether destruction takes effect before or after routines run in that frame.
  EXPECT_LE(ticks, 2);
}

TEST_F(RoutineFixture, AwaitingAChildRoutineWaitsForItsEnd) {
  std::vector<int> order;
  auto child = [&]() -> Routine {
    order.push_back(1);
    co_await WaitForSeconds(0.1);
    order.push_back(2);
  };
  auto parent = [&]() -> Routine {
    order.push_back(0);
    co_await child();
    order.push_back(3);
  };
  host->StartRoutine(parent());
  // Twenty frames are about 0.33 s, well beyond the child's 0.1 s wait.
  for (int i = 0; i < 20; ++i) loop.RunFrame(1.0 / 60);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RoutineFixture, StoppingAParentStopsTheChildItAwaits) {
  int childSteps = 0;
  auto child = [&]() -> Routine {
    for (;;) {
      ++childSteps;
      co_await NextFrame();
    }
  };
  auto parent = [&]() -> Routine { co_await child(); };
  const RoutineHandle h = host->StartRoutine(parent());
  loop.RunFrame(1.0 / 60);
  // The child ticks once within StartRoutine and once in the frame, so awaiting it costs no extra
  // frame.
  EXPECT_EQ(childSteps, 2);
  // The handle names only the parent; the child has to end through it.
  host->StopRoutine(h);
  loop.RunFrame(1.0 / 60);
  EXPECT_EQ(childSteps, 2);
  EXPECT_EQ(scene.runningRoutineCount(), 0u);
}

TEST_F(RoutineFixture, WaitUntilChecksOncePerFrame) {
  int frame = 0;
  bool done = false;
  auto r = [&]() -> Routine {
    co_await WaitUntil([&] { return frame >= 3; });
    done = true;
  };
  host->StartRoutine(r());
  // The loop leaves frame at 3, so the predicate first holds during the RunFrame after it.
  for (frame = 1; frame <= 2; ++frame) loop.RunFrame(1.0 / 60);
  EXPECT_FALSE(done);
  loop.RunFrame(1.0 / 60);
  EXPECT_TRUE(done);
}

// Physics steps follow the accumulated scaled time, so slow motion with a
// short step gives the step count a player sees on a device.
TEST(FrameLoopTest, PhysicsStepsPerFrameFollowScaledTime) {
  struct Case {
    float timeScale, step;
    int frames, expectedSteps;
  };
  // Expected steps are total scaled time over step length, rounded down: 0.15 / 0.002 = 75, and
  // 0.575 / 0.011 = 52.27 gives 52.
  const Case cases[] = {
      {1.0f, 0.02f, 60, 50},     // one second of play
      {1.2f, 0.02f, 60, 60},     // the faster cohort
      {0.15f, 0.002f, 60, 75},   // 0.0025 s of game time per frame
      {0.575f, 0.011f, 60, 52},  // 0.575 s of game time
      {0.0f, 0.02f, 60, 0},      // paused
  };
  for (const Case& c : cases) {
    Log::SetQuiet(true);
    Time::Reset();
    Scene scene;
    FrameLoop loop(scene);
    CountingStepper stepper;
    loop.physics = &stepper;
    // Set after Time::Reset so that the reset cannot undo the case's values.
    Time::timeScale = c.timeScale;
    Time::fixedDeltaTime = c.step;
    for (int i = 0; i < c.frames; ++i) loop.RunFrame(1.0 / 60.0);
    EXPECT_EQ(stepper.steps, c.expectedSteps) << "scale " << c.timeScale << " step " << c.step;
  }
}

TEST(FrameLoopTest, FrameTimeIsCappedAtAThirdOfASecond) {
  Time::Reset();
  Scene scene;
  FrameLoop loop(scene);
  CountingStepper stepper;
  loop.physics = &stepper;
  loop.RunFrame(5.0);  // a stall
  EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / 3.0f);
  // With a 0.02 s step, the capped third of a second holds 16.67 steps, so 16 run. The real-time
  // clock below still advances by the full 5 seconds.
  EXPECT_EQ(stepper.steps, 16);
  EXPECT_NEAR(Time::realtimeSinceStartup, 5.0, 1e-9);
}

TEST(MainThreadQueueTest, CallbacksArriveInALaterFrame) {
  Time::Reset();
  // The queue is static too, so callbacks left by another test must go first.
  MainThreadQueue::Clear();
  Scene scene;
  FrameLoop loop(scene);
  std::vector<int> got;
  MainThreadQueue::Post([&] {
    got.push_back(1);
    MainThreadQueue::Post([&] { got.push_back(3); });  // posted from a callback: next frame
  });
  // A delay of 2 makes this due in the second frame, together with the nested post. It was queued
  // earlier, so it runs first and the order is 2, then 3.
  MainThreadQueue::Post([&] { got.push_back(2); }, 2);
  EXPECT_TRUE(got.empty()) << "never inside the call that posted";
  loop.RunFrame(1.0 / 60);
  EXPECT_EQ(got, (std::vector<int>{1}));
  loop.RunFrame(1.0 / 60);
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(MainThreadQueue::pending(), 0u);
}
