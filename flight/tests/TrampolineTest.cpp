// Relaunches in flight: trampolines, boost pads and teleports, with the real
// trigger volumes the character flies into.
#include <cmath>

#include "flight/Teleport.h"
#include "flight/Trampoline.h"
#include "flight/tests/FlightFixture.h"

namespace {

class TrampolineTest : public FlightFixture {
 protected:
  /// A trigger box on the zones layer across the flight line at z.
  GameObject* Pad(const char* tag, float z) {
    GameObject* pad = scene->CreateObject("Pad");
    // The tag alone makes a boost pad. Tests that add a Trampoline or Teleport component pass
    // "Untagged", so that only the component acts.
    pad->tag = tag;
    pad->SetLayer(PhysicsLayers::Zones);
    // At height 60, where the tests start their flight. The box is 2 deep, so a pad at z = 6
    // begins at z = 5.
    pad->transform.SetPosition(Vector3(0, 60, z));
    auto* box = pad->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(Vector3(20, 20, 2));
    return pad;
  }
};

TEST_F(TrampolineTest, BoostPadGivesTheStoppedForceAlongWorldAxes) {
  Build();
  Pad("Trampoline", 6.0f);
  // With a launch speed of 1 the velocity after the boost is simply the direction times 1.1, which
  // makes the checks easy to read.
  fly->startSpeedSpline = 1.0f;
  StartFlying(Vector3(0, 60, 0), Vector3(0, 0, 50));
  haptics->Clear();
  FrameUntil([&] { return !fly->onControll; }, 20);
  // FrameUntil also returns when its 20 frames run out, so this makes sure that the pad was really
  // hit.
  ASSERT_FALSE(fly->onControll);
  // t = 1, startSpeedSpline 1: (0, 0.7, 1) x 1.1, and one boost for the
  // character's two colliders entering together.
  EXPECT_FLOAT_EQ(rb->velocity.y, 0.77f);
  EXPECT_FLOAT_EQ(rb->velocity.z, 1.1f);
  EXPECT_EQ(haptics->Count(HapticKind::SoftImpact), 1);
  const int frames = FrameUntil([&] { return fly->onControll; });
  EXPECT_NEAR(frames * kFrame, 0.5f + 0.12f, 0.05f);  // heading turn, then half a second
}

TEST_F(TrampolineTest, BoostVelocityForUnitForceIsPointSevenSevenUpAndOnePointOneForward) {
  Build();
  fly->startSpeedSpline = 1.0f;
  StartFlying();
  // Started directly, without a pad. The velocity is set and control taken before the routine
  // first waits, so no frame is needed before the checks.
  fly->StartRoutine(fly->BoostDelay(Vector3(0, 0.7f, 1.0f), 1.0f));
  EXPECT_FLOAT_EQ(rb->velocity.x, 0.0f);
  EXPECT_FLOAT_EQ(rb->velocity.y, 0.77f);
  EXPECT_FLOAT_EQ(rb->velocity.z, 1.1f);
  EXPECT_FALSE(fly->onControll);
  EXPECT_FALSE(fly->onMovement);
}

struct RangeCase {
  Cahort cohort;
  bool trampoline;  // a Trampoline component, else a pad tagged "Trampoline"
  float range;
};

TEST_F(TrampolineTest, AllSpeedCohortRelaunchesWithTheLongerRange) {
  // The longer range stretches only the forward part. A trampoline in AllSpeed gives 0.8 x 1.6 x
  // 1.1 = 1.408 forward and still 0.66 up; a pad gives 1.76 forward and 0.77 up.
  const RangeCase cases[] = {
      {Cahort::BASE, true, 1.0f},
      {Cahort::AllSpeed, true, 1.6f},
      {Cahort::BASE, false, 1.0f},
      {Cahort::AllSpeed, false, 1.6f},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.cohort) << (c.trampoline ? " trampoline" : " pad"));
    TearDown();
    SetUp();
    Build(c.cohort);
    GameObject* pad = Pad(c.trampoline ? "Untagged" : "Trampoline", 6.0f);
    if (c.trampoline) pad->AddComponent<Trampoline>();
    fly->startSpeedSpline = 1.0f;
    StartFlying(Vector3(0, 60, 0), Vector3(0, 0, 50));
    FrameUntil([&] { return !fly->onControll; }, 20);
    ASSERT_FALSE(fly->onControll);
    const float up = c.trampoline ? 0.6f : 0.7f;     // marker y, or the pad's world direction
    const float fwd = c.trampoline ? 0.8f : 1.0f;
    EXPECT_NEAR(rb->velocity.y, up * 1.1f, 1e-4f);
    EXPECT_NEAR(rb->velocity.z, fwd * c.range * 1.1f, 1e-4f);
  }
}

TEST_F(TrampolineTest, HeadingTurnsToTheCourseAndForwardCohortKeepsItsOwnHeading) {
  Build();
  // 0.7853982 radians is 45 degrees, the heading the character must have turned to by the time
  // control returns.
  marker->SetForward(glm::normalize(Vector3(0.8f * std::sin(0.7853982f), 0.6f, 0.8f * std::cos(0.7853982f))));
  StartFlying();
  fly->StartTrampoline(1.0f);
  FrameUntil([&] { return fly->onControll; });
  EXPECT_NEAR(gmath::DeltaAngle(fly->rotationY, 45.0f), 0.0f, 1e-2f);

  TearDown();
  SetUp();
  Build(Cahort::BatutForward);
  StartFlying();
  fly->rotationY = -20.0f;
  // The frame lets the new heading reach the transform, whose forward vector is read below.
  Frame();
  fly->StartTrampoline(1.0f);
  // There is no turn to wait for in this cohort, so unlike above no frame is run before control is
  // checked.
  EXPECT_TRUE(fly->onControll);  // control comes back in the same step
  const Vector3 g = fly->transform()->forward();
  EXPECT_NEAR(rb->velocity.x, g.x * 10.0f * 1.1f, 1e-4f);
  // Only the horizontal direction comes from the character. The rise is still the 0.6 of the
  // fixture's marker, giving 6.6.
  EXPECT_NEAR(rb->velocity.y, 0.6f * 10.0f * 1.1f, 1e-4f);
  EXPECT_FLOAT_EQ(fly->rotationY, -20.0f);
}

TEST_F(TrampolineTest, TeleportWorksOncePerSceneLoad) {
  Build();
  GameObject* gate = Pad("Untagged", 6.0f);
  auto* teleport = gate->AddComponent<Teleport>();
  GameObject* exit = scene->CreateObject("Exit");
  exit->transform.SetPosition(Vector3(30, 90, 400));
  // The exit starts switched off; using the gate must switch it on.
  exit->SetActive(false);
  teleport->SetPoints(nullptr, &exit->transform);
  StartFlying(Vector3(0, 60, 0), Vector3(0, 0, 50));
  FrameUntil([&] { return teleport->isTriggeredValue(); }, 20);
  ASSERT_TRUE(teleport->isTriggeredValue());
  EXPECT_TRUE(exit->activeSelf());
  // The character may already have flown on a little in the frame of the jump, so being near the
  // exit is enough.
  EXPECT_LT(glm::distance(fly->transform()->position(), Vector3(30, 90, 400)), 2.0f);
  // It arrives at zero size and grows back over the following frames.
  EXPECT_EQ(fly->transform()->localScale, Vector3(0.0f));
  Frame(40);
  EXPECT_EQ(fly->transform()->localScale, Vector3(1.0f));  // grown back
  EXPECT_TRUE(fly->onControll);

  // Through the gate again: nothing happens.
  fly->transform()->SetPosition(Vector3(0, 60, 0));
  rb->velocity = Vector3(0, 0, 50);
  Frame(10);
  // Past the gate at z = 6 but nowhere near the exit at 400: it flew through without being moved.
  EXPECT_GT(fly->transform()->position().z, 6.0f);
  EXPECT_LT(fly->transform()->position().z, 100.0f);
}

}  // namespace
