// The character in flight is drawn between its last two physics steps: every
// frame moves it on, at any frame rate, while the simulation stays as it was;
// the camera and the trails follow it as drawn.
#include <random>

#include "flight/Follow.h"
#include "flight/tests/FlightFixture.h"
#include "render/Camera.h"
#include "render/TrailRenderer.h"

namespace {

class DrawnPoseTest : public FlightFixture {
 protected:
  void BuildFlight(bool interpolate) {
    Build();
    rb->interpolate = interpolate;
    GameObject* rigObj = scene->CreateObject("Rig");
    rig = rigObj->AddComponent<Follow>();
    rig->target = fly;
    GameObject* tipObj = scene->CreateObject("Tip", &fly->transform()->gameObject()->transform);
    tipObj->transform.SetLocalPosition(Vector3(2, 0, 0));
    trail = tipObj->AddComponent<TrailRenderer>();
    StartFlying(Vector3(0, 60, 0), Vector3(0, 0, 30));
    // The drawing falls a share of a step behind once the body flies freely.
    for (double t = 0; t < 0.1; t += frameSeconds) Frame();
  }
  Follow* rig = nullptr;
  TrailRenderer* trail = nullptr;
};

struct RateCase {
  double fps;
  bool jitter;
};

TEST_F(DrawnPoseTest, EveryFrameMovesTheDrawnCharacterOnBetweenItsLastTwoSteps) {
  const RateCase cases[] = {{60, false}, {30, false}, {120, false}, {144, false}, {60, true}};
  for (const RateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps" << (c.jitter ? ", uneven" : ""));
    TearDown();
    SetUp();
    frameSeconds = 1.0 / c.fps;
    BuildFlight(true);
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> spread(0.5, 1.5);
    Vector3 before = fly->transform()->position(), after = before;  // the last two physics poses
    bool bothKnown = false;
    float lastDrawn = fly->transform()->drawnPosition().z;
    float lastRig = rig->transform()->position().z;
    for (int i = 0; i < 90; ++i) {
      if (c.jitter) frameSeconds = spread(rng) / c.fps;
      Frame();
      const Vector3 simulated = fly->transform()->position();
      if (simulated != after) {
        bothKnown = true;
        before = after;
        after = simulated;
      }
      const Vector3 drawn = fly->transform()->drawnPosition();
      // On the segment between the two physics poses, and on from last frame
      // by the frame's share of the speed: no frame stands still or jumps.
      if (bothKnown) {
        EXPECT_GE(drawn.z, before.z - 1e-3f) << "frame " << i;
        EXPECT_LE(drawn.z, after.z + 1e-3f) << "frame " << i;
      }
      EXPECT_NEAR(drawn.z - lastDrawn, 30.0f * static_cast<float>(frameSeconds), 2e-3f) << "frame " << i;
      // What follows the character follows it as drawn.
      EXPECT_NEAR(rig->transform()->position().z, drawn.z, 1e-4f);
      EXPECT_GT(rig->transform()->position().z, lastRig);
      EXPECT_NEAR(trail->GetPosition(trail->positionCount() - 1).z, drawn.z, 1e-3f);
      EXPECT_NEAR(trail->transform()->drawnPosition().x, drawn.x + 2.0f, 1e-4f);
      lastDrawn = drawn.z;
      lastRig = rig->transform()->position().z;
    }
  }
}

TEST_F(DrawnPoseTest, TheSimulationNeverReadsTheDrawnPose) {
  frameSeconds = 1.0 / 60.0;
  Vector3 end[2];
  float money[2];
  for (int interpolate = 0; interpolate < 2; ++interpolate) {
    TearDown();
    SetUp();
    frameSeconds = 1.0 / 60.0;
    BuildFlight(interpolate == 1);
    rb->useGravity = true;
    Input::PointerDown(Vector2(500, 500));
    Frame(30);
    Input::PointerMove(Vector2(700, 500));
    Frame(60);
    end[interpolate] = fly->transform()->position();
    money[interpolate] = wg->countMoneyLocal;
  }
  EXPECT_EQ(end[0], end[1]);
  EXPECT_EQ(money[0], money[1]);
}

TEST_F(DrawnPoseTest, AMovedOrStillCharacterIsDrawnWhereItIs) {
  frameSeconds = 1.0 / 60.0;
  BuildFlight(true);
  Frame(5);
  // A teleport between steps (a revive, a teleport pad) shows at once.
  fly->transform()->SetPosition(Vector3(10, 40, 5));
  EXPECT_EQ(fly->transform()->drawnPosition(), Vector3(10, 40, 5));
  // Carried by the launch path, the body is kinematic and drawn as placed.
  rb->isKinematic = true;
  Frame(3);
  EXPECT_EQ(fly->transform()->drawnPosition(), fly->transform()->position());
}

}  // namespace
