// The flight controller in the air and on the ground: steering, flight money,
// ground losses, ground bounces and the slow-motion window.
#include <cmath>

#include "flight/tests/FlightFixture.h"

namespace {

class ControllerFlyTest : public FlightFixture {};

// Presses at x = 270 and holds the finger `dx` pixels aside for `frames` frames.
struct SteerCase {
  float dx;
  float bank;     // expected rotationZ
  float turnPerSecond;  // expected heading rate with turningFactor 1
};

TEST_F(ControllerFlyTest, SteeringTurnsAndBanksInTheFrameTheFingerMoves) {
  const SteerCase cases[] = {
      {0.0f, 0.0f, 0.0f},      // held still: no turn, no bank
      {150.0f, -22.5f, 22.5f},
      {300.0f, -45.0f, 45.0f},
      {600.0f, -45.0f, 45.0f},  // clamped at 45 degrees
      {-600.0f, 45.0f, -45.0f},
  };
  for (const SteerCase& c : cases) {
    SCOPED_TRACE(c.dx);
    TearDown();
    SetUp();
    Build();
    StartFlying();
    Input::PointerDown(Vector2(270, 400));
    Frame();
    ASSERT_TRUE(fly->onMovement);
    const float headingBefore = fly->rotationY;
    Input::PointerMove(Vector2(270 + c.dx, 400));
    Frame();
    // Banking shows in the same frame, on the character itself.
    EXPECT_NEAR(fly->rotationZ, c.bank, 1e-4f);
    const float roll = gmath::DeltaAngle(0.0f, fly->transform()->eulerAngles().z);
    EXPECT_NEAR(roll, c.bank, 1e-2f);
    EXPECT_NEAR(fly->rotationY - headingBefore, c.turnPerSecond * kFrame, 1e-4f);
    Frame(49);
    EXPECT_NEAR(fly->rotationY - headingBefore, c.turnPerSecond * kFrame * 50, 1e-3f);
  }
}

TEST_F(ControllerFlyTest, FingerBackAtThePressPointStopsTheTurnAndReleaseRelaxesTheBank) {
  Build();
  StartFlying();
  Input::PointerDown(Vector2(100, 400));
  Frame();
  Input::PointerMove(Vector2(400, 400));
  Frame(10);
  EXPECT_NEAR(fly->rotationZ, -45.0f, 1e-4f);
  Input::PointerMove(Vector2(100, 400));
  Frame();
  const float heading = fly->rotationY;
  Frame(10);
  EXPECT_FLOAT_EQ(fly->rotationY, heading);
  EXPECT_FLOAT_EQ(fly->rotationZ, 0.0f);

  Input::PointerMove(Vector2(400, 400));
  Frame();
  Input::PointerUp(Vector2(400, 400));
  frameSeconds = 1.0 / 60.0;
  Frame();
  EXPECT_FALSE(fly->onMovement);
  // The bank eases back by frame time x 4 per frame at 60 fps.
  EXPECT_NEAR(fly->rotationZ, -45.0f * (1.0f - 4.0f / 60.0f), 1e-3f);
  Frame(200);
  EXPECT_NEAR(fly->rotationZ, 0.0f, 1e-3f);
}

TEST_F(ControllerFlyTest, SteeringPullsTheVelocityTowardsTheGlide) {
  Build();
  frameSeconds = 1.0 / 60.0;
  StartFlying(Vector3(0, 60, 0), Vector3(0, 0, 40));
  fly->speedFly = 10.0f;
  fly->roFlight = 1.5f;
  fly->fallingSpeed = 1.0f;
  Input::PointerDown(Vector2(270, 400));
  Frame();
  Frame();
  // Heading 0, bank 0: target (0, 0.5, 1.25) x 10, blended by 0.1 per 60 fps
  // frame from the press frame on.
  const Vector3 goal(0, 5, 12.5f);
  Vector3 v(0, 0, 40);
  for (int i = 0; i < 2; ++i) v = v + (goal - v) * 0.1f;
  EXPECT_NEAR(rb->velocity.z, v.z, 0.05f);
  EXPECT_NEAR(rb->velocity.y, v.y, 0.05f);
}

TEST_F(ControllerFlyTest, FlightMoneyPaysOncePerFrameForForwardTravelOnly) {
  Build();
  StartFlying(Vector3(0, 60, 0), Vector3(0));
  fly->countMoney = 2.5f;
  Frame();
  const float before = wg->countMoneyLocal;
  fly->transform()->SetPosition(Vector3(0, 60, 5));  // 50 payment steps in one frame
  Frame();
  EXPECT_FLOAT_EQ(wg->countMoneyLocal - before, 2.5f);
  Frame(3);  // standing still
  EXPECT_FLOAT_EQ(wg->countMoneyLocal - before, 2.5f);
  fly->transform()->SetPosition(Vector3(0, 60, -10));  // backwards
  Frame();
  fly->transform()->SetPosition(Vector3(30, 60, 4.9f));  // sideways, behind the last payment
  Frame();
  EXPECT_FLOAT_EQ(wg->countMoneyLocal - before, 2.5f);
  wg->state = GameState::Death;
  fly->transform()->SetPosition(Vector3(0, 60, 40));
  Frame();
  EXPECT_FLOAT_EQ(wg->countMoneyLocal - before, 2.5f);
}

TEST_F(ControllerFlyTest, DistanceAndDisplayedDistanceFollowTheCurve) {
  Build();
  fly->distanceFactor = AnimationCurve::Linear(0, 1, 1, 2);
  StartFlying(Vector3(0, 60, 0), Vector3(0));
  fly->transform()->SetPosition(Vector3(0, 60, 500));
  Frame();
  EXPECT_NEAR(fly->distanceFly, 500.0f, 1e-3f);
  EXPECT_NEAR(fly->distanceEvaluate, 750.0f, 1e-2f);
  EXPECT_FLOAT_EQ(fly->GetDistance(500.0f), 750.0f);
  EXPECT_FLOAT_EQ(fly->maxPosY, 60.0f);
}

// Keeps the character sliding along the ground at a set speed before every step.
struct HoldSpeed : Component {
  Rigidbody* body = nullptr;
  float speed = 0;
  void FixedUpdate() override {
    if (body) body->velocity = Vector3(0, body->velocity.y, speed);
  }
};

struct GroundCase {
  Cahort cohort;
  float speed;
  int stepsStillPlaying;  // ground steps after which the run still goes on (0: loses at the first)
};

TEST_F(ControllerFlyTest, GroundContactLosesAtOnceWhenSlowOtherwiseAfterTheTimer) {
  const GroundCase cases[] = {
      {Cahort::BASE, 2.6f, 0},
      {Cahort::BASE, 20.0f, 66},          // 66 x 0.03 = 1.98; the 67th step passes 2 (1.34 s)
      {Cahort::DuneBouncing, 2.6f, 166},  // never at once; 167 x 0.03 passes 5 (3.34 s)
  };
  for (const GroundCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.cohort));
    TearDown();
    SetUp();
    Build(c.cohort);
    Frame();
    projector->ClearTarget();
    rb->isKinematic = false;
    fly->onFly = true;
    fly->transform()->SetPosition(Vector3(0, 0.5f, 0));
    auto* hold = fly->gameObject()->AddComponent<HoldSpeed>();
    hold->body = rb;
    hold->speed = c.speed;
    Frame(10);  // settle on the ground before the run counts
    wg->state = GameState::Game;
    int groundSteps = 0;
    while (wg->state == GameState::Game && groundSteps < 400) {
      Frame();
      if (fly->timeDeathValue() > 0) ++groundSteps;
    }
    EXPECT_EQ(wg->state, GameState::Death);
    EXPECT_EQ(groundSteps, c.stepsStillPlaying + 1);
    EXPECT_FLOAT_EQ(rb->drag, 1.0f);
  }
}

TEST_F(ControllerFlyTest, DuneBouncingBouncesThreeTimesAndLeavingTheGroundResetsTheTimer) {
  Build(Cahort::DuneBouncing);
  Frame();
  projector->ClearTarget();
  rb->isKinematic = false;
  wg->state = GameState::Game;
  fly->onFly = true;
  auto rest = [&] {
    fly->transform()->SetPosition(Vector3(0, 0.5f, 0));
    rb->velocity = Vector3(0);
    Frame(3);
    ASSERT_TRUE(fly->onFloor);
    ASSERT_GT(fly->timeDeathValue(), 0.0f);
  };
  const float expectedSpeed[] = {50.0f, 50.0f / 1.5f, 25.0f};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    rest();
    Input::PointerDown(Vector2(270, 400));
    Input::BeginFrame();
    loop->Tick(kFrame);
    // Facing +z, marker forward y 0.6: velocity (0, 0.6, 1) x 50 / curve.
    if (i < 3) {
      EXPECT_EQ(fly->countJumpBounceValue(), i + 1);
      EXPECT_NEAR(rb->velocity.z, expectedSpeed[i], 1e-3f);
      EXPECT_NEAR(rb->velocity.y, expectedSpeed[i] * 0.6f, 1e-3f);
      EXPECT_FLOAT_EQ(fly->timeDeathValue(), 0.0f);
    } else {
      EXPECT_EQ(fly->countJumpBounceValue(), 3);  // the fourth press gives no bounce
      EXPECT_GT(fly->timeDeathValue(), 0.0f);
    }
    loop->EndFrame();
    Input::PointerUp(Vector2(270, 400));
    Frame();
  }
  // Leaving the ground resets the ground timer in this cohort.
  rest();
  fly->transform()->SetPosition(Vector3(0, 30, 0));
  Frame(2);
  EXPECT_FLOAT_EQ(fly->timeDeathValue(), 0.0f);
  EXPECT_EQ(wg->state, GameState::Game);
}

TEST_F(ControllerFlyTest, PressOnTheFloorOutsideTheDuneCohortOnlyMovesTheReference) {
  Build(Cahort::BASE);
  Frame();
  projector->ClearTarget();
  rb->isKinematic = false;
  wg->state = GameState::Game;
  fly->transform()->SetPosition(Vector3(0, 0.5f, 0));
  Frame(2);
  ASSERT_TRUE(fly->onFloor);
  const Vector3 v = rb->velocity;
  Input::PointerDown(Vector2(270, 400));
  Frame();
  EXPECT_EQ(fly->countJumpBounceValue(), 0);
  EXPECT_LT(std::abs(rb->velocity.y - v.y), 5.0f);
}

struct SlowCase {
  int level;
  Cahort cohort;
  bool slowed;
  float timeScale;
  float step;
};

TEST_F(ControllerFlyTest, SlowMotionWindowScalesWithTheLaunchCartLevel) {
  const SlowCase cases[] = {
      {200, Cahort::BASE, false, 1.0f, 0.02f},
      {750, Cahort::BASE, true, 0.575f, 0.011f},
      {2000, Cahort::BASE, true, 0.15f, 0.002f},
      {2000, Cahort::CollectValue, false, 1.0f, 0.02f},
  };
  for (const SlowCase& c : cases) {
    SCOPED_TRACE(c.level);
    TearDown();
    SetUp();
    Build(c.cohort);
    Frame();
    SetLaunchCartLevel(c.level);
    fly->StartRoutine(fly->DelayColliderDisable(1.0f));
    EXPECT_TRUE(fly->slowMotionOpen());
    EXPECT_EQ(body->gameObject()->layer(), PhysicsLayers::PlayerTakeOff);
    EXPECT_NEAR(Time::timeScale, c.timeScale, 1e-6f);
    EXPECT_NEAR(Time::fixedDeltaTime, c.step, 1e-6f);
    // A press ends the window at once and brings normal speed back.
    Input::PointerDown(Vector2(10, 10));
    Frame();
    EXPECT_FALSE(fly->slowMotionOpen());
    EXPECT_EQ(body->gameObject()->layer(), PhysicsLayers::Player);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
  }
}

TEST_F(ControllerFlyTest, ContactsGiveALightHapticExceptOnTheSilentLayer) {
  Build();
  Frame();
  projector->ClearTarget();
  wg->state = GameState::Menu;  // no loss: the lose sequence has haptics of its own
  fly->onFly = true;
  rb->isKinematic = false;
  fly->transform()->SetPosition(Vector3(0, 3, 0));
  haptics->Clear();
  Frame(60);
  EXPECT_EQ(haptics->Count(HapticKind::LightImpact), 1);

  ground->SetLayer(PhysicsLayers::NoHaptic);
  fly->transform()->SetPosition(Vector3(0, 3, 50));
  rb->velocity = Vector3(0);
  haptics->Clear();
  Frame(60);
  EXPECT_EQ(haptics->Count(HapticKind::LightImpact), 0);
}

}  // namespace

// A character that comes to rest on something that is neither the ground nor
// a target (a hole's rim) loses after a few still seconds instead of leaving
// the run without an end; inside a hole's opening the hole decides.
TEST_F(ControllerFlyTest, RestingOutsideTheGroundAndTheTargetsEndsTheRun) {
  struct Case {
    bool insideHole;
    bool expectLost;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.insideHole);
    TearDown();
    SetUp();
    Build();
    GameObject* ledge = scene->CreateObject("Rim");
    ledge->SetLayer(PhysicsLayers::Hole);  // untagged, like a rim floor
    auto* box = ledge->AddComponent<BoxCollider>();
    box->SetCenter(Vector3(0, 19, 0));
    box->SetSize(Vector3(6, 2, 6));
    StartFlying(Vector3(0, 21, 0), Vector3(0, 0, 0));
    rb->useGravity = true;
    if (c.insideHole) fly->gameObject()->SetLayerRecursively(PhysicsLayers::PlayerInHole);
    const int frames = FrameUntil([&] { return wg->state != GameState::Game; }, 600);
    if (c.expectLost) {
      EXPECT_EQ(wg->state, GameState::Death);
      EXPECT_GE(frames * kFrame, ControllerFly::kStuckAtRestSeconds);
      EXPECT_LE(frames * kFrame, ControllerFly::kStuckAtRestSeconds + 1.0f);
    } else {
      EXPECT_EQ(wg->state, GameState::Game);
    }
  }
}

// A tuning value out of all proportion overflows the glide into infinities:
// the run is lost, from the last finite place, instead of flying on broken.
TEST_F(ControllerFlyTest, AFlightPushedPastFiniteNumbersEndsAsALoss) {
  struct Case {
    const char* what;
    float speedFly, turningFactor;
  };
  const Case cases[] = {
      {"glide speed", 3e38f, 1.0f},
      {"turning", 36.0f, 3e38f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Build();
    fly->speedFly = c.speedFly;
    fly->turningFactor = c.turningFactor;
    StartFlying();
    Input::PointerDown(Vector2(270, 400));
    Frame();
    Input::PointerMove(Vector2(470, 400));
    const int frames = FrameUntil([&] { return wg->state != GameState::Game; }, 200);
    EXPECT_LT(frames, 200);
    EXPECT_EQ(wg->state, GameState::Death);
    const Vector3 p = fly->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    Frame(20);
    EXPECT_TRUE(std::isfinite(wg->countMoneyLocal));
  }
}
