// The launch along the launch path: grades and haptics, the forced force of
// the first levels, the take-off velocity, the slow-motion window after the
// take-off, path steering, the launch choice and the revive.
#include <cmath>
#include <random>
#include <vector>

#include "flight/ABJumpWithDir.h"
#include "flight/tests/FlightFixture.h"
#include "targets/Perfects.h"

namespace {

// Tests that loop over a table call TearDown, SetUp and Build themselves for each row, since gtest
// runs its pair only once around the whole test body. The bar, curve, level and strength are set
// after Build and before StartJump or LaunchToTakeOff, so they apply to that launch only.
class LaunchSequencesTest : public FlightFixture {};

// The grade doubles as an index: it is also the position in Perfects::perfects of the one caption
// that must end up active.
struct GradeCase {
  float time;
  int grade;
  HapticKind haptic;
};

TEST_F(LaunchSequencesTest, GradeAndHapticFollowTheBarStopAtTheTableBounds) {
  // The stops sit in pairs on either side of a bound where one is tested: 0.1625499 is still grade
  // 0 and 0.16255 is already grade 1. The grades climb 0, 1, 2, 3 and fall back 2, 1, 0, but the
  // bands are not mirrored around 0.5, since the top band runs from 0.4335088 to 0.5333114.
  const GradeCase cases[] = {
      {0.0f, 0, HapticKind::LightImpact},         {0.1625499f, 0, HapticKind::LightImpact},
      {0.16255f, 1, HapticKind::LightImpact},     {0.3047407f, 2, HapticKind::MediumImpact},
      {0.4335088f, 3, HapticKind::HeavyImpact},   {0.5f, 3, HapticKind::HeavyImpact},
      {0.5333114f, 3, HapticKind::HeavyImpact},   {0.53332f, 2, HapticKind::MediumImpact},
      {0.6639232f, 2, HapticKind::MediumImpact},  {0.6639233f, 1, HapticKind::LightImpact},
      {0.8113854f, 1, HapticKind::LightImpact},   {0.8113855f, 0, HapticKind::LightImpact},
      {1.0f, 0, HapticKind::LightImpact},
  };
  for (const GradeCase& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(ControllerFly::LaunchGrade(c.time), c.grade);
    // The first pass tears down what gtest set up, and the last pass leaves a scene for gtest to
    // tear down, so the calls stay in balance.
    TearDown();
    SetUp();
    Build();
    GameObject* popObj = scene->CreateObject("Perfects");
    auto* pop = popObj->AddComponent<Perfects>();
    // Four captions, one for each grade from 0 to 3. With fewer, the check at the end of the loop
    // would index past the vector.
    for (int i = 0; i < 4; ++i) pop->perfects.push_back(scene->CreateObject("Caption", &popObj->transform));
    Frame();
    // No frame runs between setting the time and StartJump, so nothing that works per frame can
    // move the stop before it is graded.
    bar->time = c.time;
    haptics->Clear();
    wg->state = GameState::Game;
    fly->StartJump();
    ASSERT_FALSE(haptics->played().empty());
    // The launch haptic is the first one played after the clear. The take-off plays its own later,
    // which other tests read from back().
    EXPECT_EQ(haptics->played().front(), c.haptic);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pop->perfects[i]->activeSelf(), i == c.grade) << i;
  }
}

struct ForcedCase {
  int levelIDText;
  float force;  // the launch force the take-off uses
};

TEST_F(LaunchSequencesTest, FirstTwoLevelsLaunchWithTheCentreForceButGradeTheRealStop) {
  // Level 2 is the first one to launch with the force of its real stop; levels 0 and 1 are
  // launched as if the bar had stopped at 0.5.
  const ForcedCase cases[] = {{0, 1.0f}, {1, 1.0f}, {2, 0.6f}};
  for (const ForcedCase& c : cases) {
    SCOPED_TRACE(c.levelIDText);
    TearDown();
    SetUp();
    Build();
    // The force is 0.5 plus the time, so the real stop at 0.1 gives 0.6 and the centre gives 1.0.
    // A flat curve could not tell the forced launch from the real one.
    bar->animationCurveForce = AnimationCurve::Linear(0, 0.5f, 1, 1.5f);
    Frame();
    wg->levelIDText = c.levelIDText;
    bar->time = 0.1f;
    haptics->Clear();
    LaunchToTakeOff();
    EXPECT_EQ(haptics->played().front(), HapticKind::LightImpact);  // grade 0, where it stopped
    // The forced launch writes the centre back into the bar itself. The grade must therefore be
    // taken before that: at 0.5 it would be 3 with a heavy impact, not the light one checked
    // above.
    EXPECT_FLOAT_EQ(bar->time, c.levelIDText <= 1 ? 0.5f : 0.1f);
    // Forward: f.z x s x startSpeedSpline x t.
    EXPECT_NEAR(rb->velocity.z, 0.8f * 10.0f * c.force, 1e-4f);
  }
}

// A launch strength at one cart level, and the factor it must leave on the upward part of the
// velocity.
struct TakeOffCase {
  int level;
  float strength;
  float verticalFactor;  // clamp(s x 0.5, 1, A) - clamp(s x 0.01, 0, B)
};

TEST_F(LaunchSequencesTest, TakeOffVelocityFollowsStrengthAndLaunchCartLevel) {
  // At level 0 the rows fit A = 2 and B = 8: strength 1 gives 1 - 0.01 = 0.99, 200 gives 2 - 2 =
  // 0, and both 800 and 1000 give 2 - 8 = -6. At level 200 A is 3: strength 100 gives 3 - 1 = 2
  // and 300 gives 3 - 3 = 0.
  const TakeOffCase cases[] = {
      {0, 1.0f, 0.99f},   {0, 200.0f, 0.0f},   {0, 800.0f, -6.0f}, {0, 1000.0f, -6.0f},
      {199, 4.0f, 1.96f}, {200, 300.0f, 0.0f}, {200, 4.0f, 1.96f}, {200, 100.0f, 2.0f},
  };
  for (const TakeOffCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " / " << c.strength);
    TearDown();
    SetUp();
    Build();
    Frame();
    SetLaunchCartLevel(c.level);
    fly->jumpingValueStreng = c.strength;
    haptics->Clear();
    LaunchToTakeOff();
    const float f = 10.0f;  // startSpeedSpline x t
    EXPECT_NEAR(rb->velocity.x, 0.0f, 1e-4f);
    // Strength 1 at level 0 rises at 0.6 x 0.99 x 10 = 5.94, while strength 800 gives 0.6 x -6 x
    // 10 = -36, a take-off that heads downwards.
    EXPECT_NEAR(rb->velocity.y, 0.6f * c.verticalFactor * f, 1e-3f);
    // The forward part has no clamp: strength 1000 gives 0.8 x 1000 x 10 = 8000, which is why the
    // tolerance is wider here than for the other axes.
    EXPECT_NEAR(rb->velocity.z, 0.8f * c.strength * f, 1e-2f);
    EXPECT_EQ(haptics->played().back(), HapticKind::MediumImpact);  // t = 1
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_FALSE(fly->onJump);
    // The take-off point is recorded in the same step that sets the velocity, before the body has
    // moved, so the two positions match exactly.
    EXPECT_EQ(fly->startJumpPos, fly->transform()->position());
  }
}

TEST_F(LaunchSequencesTest, WeakLaunchGivesALightTakeOffHapticAndStrongerPathSpeed) {
  Build();
  // A flat curve makes the force 0.5 wherever the bar happens to stop.
  bar->animationCurveForce = AnimationCurve::Constant(0, 1, 0.5f);
  Frame();
  haptics->Clear();
  const int slowFrames = LaunchToTakeOff();
  EXPECT_EQ(haptics->played().back(), HapticKind::LightImpact);

  // Rebuilt so that the half-force curve does not carry over into the second launch.
  TearDown();
  SetUp();
  Build();
  Frame();
  fly->jumpingValueStreng = 7.2f;  // path speed factor 1.8 from here on
  // The expected ratio is 3.6. Both counts are whole frames, so the ratio cannot land on it
  // exactly and anything from 3.1 to 4.1 passes.
  const int fastFrames = LaunchToTakeOff();
  // Half the force takes twice the frames; 1.8 x the force 1 / 1.8 of them.
  EXPECT_NEAR(static_cast<float>(slowFrames) / fastFrames, 2.0f * 1.8f, 0.5f);
}

struct WindowCase {
  Cahort cohort;
  int level;
  float seconds;  // 0: no window
};

TEST_F(LaunchSequencesTest, SlowMotionWindowAfterTakeOffLastsByLevel) {
  // In the BASE cohort the window starts to exist between levels 50 and 51, while
  // JumpWithDirection has one from level 0, with a slightly different length.
  const WindowCase cases[] = {
      {Cahort::BASE, 50, 0.0f},
      {Cahort::BASE, 51, 1.755f},
      {Cahort::JumpWithDirection, 0, 1.75f},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.level);
    TearDown();
    SetUp();
    Build(c.cohort);
    Frame();
    SetLaunchCartLevel(c.level);
    LaunchToTakeOff();
    // Zero is a marker in the table and not a measured time, so the exact comparison is sound.
    if (c.seconds == 0.0f) {
      EXPECT_FALSE(fly->slowMotionOpen());
      EXPECT_EQ(body->gameObject()->layer(), PhysicsLayers::Player);
      continue;
    }
    EXPECT_TRUE(fly->slowMotionOpen());
    // The body changes layer for as long as the window is open and must be back on the Player
    // layer when it shuts, as checked below.
    EXPECT_EQ(body->gameObject()->layer(), PhysicsLayers::PlayerTakeOff);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);  // level 200 or less never slows time
    const int frames = FrameUntil([&] { return !fly->slowMotionOpen(); });
    // The window can only be seen to shut at the end of a frame, so the count may be off by one
    // frame, plus a little for rounding.
    EXPECT_NEAR(frames * kFrame, c.seconds, kFrame + 1e-4f);
    EXPECT_EQ(body->gameObject()->layer(), PhysicsLayers::Player);
  }
}

TEST_F(LaunchSequencesTest, FingerShiftsTheCharacterSidewaysOnThePathWithinFive) {
  Build();
  fly->startSpeedSpline = 1.0f;  // a slow run-up to steer on
  Frame();
  wg->state = GameState::Game;
  // The finger is down before the launch and a frame passes before it moves, so the shift is
  // measured from x = 100.
  Input::PointerDown(Vector2(100, 300));
  fly->StartJump();
  Frame();
  Input::PointerMove(Vector2(220, 300));  // 120 px: 120 x 1/60 = 2
  Frame();
  EXPECT_NEAR(fly->offcetPosXValue(), 2.0f, 1e-4f);
  // The offset goes from the controller to the projector's motionOffset and shows up in the
  // character's world position, as the path itself runs along x = 0 here.
  EXPECT_NEAR(projector->motionOffset.x, 2.0f, 1e-4f);
  EXPECT_NEAR(fly->transform()->position().x, 2.0f, 1e-3f);
  Frame(5);  // finger still: the offset stays
  EXPECT_NEAR(fly->offcetPosXValue(), 2.0f, 1e-4f);
  // The finger moves 980 px, which is another 16.3 on top of 2, so the offset stops at 5. The next
  // move of -3200 px is worth -53.3 and stops at -5.
  Input::PointerMove(Vector2(1200, 300));
  Frame();
  EXPECT_FLOAT_EQ(fly->offcetPosXValue(), 5.0f);
  Input::PointerMove(Vector2(-2000, 300));
  Frame();
  EXPECT_FLOAT_EQ(fly->offcetPosXValue(), -5.0f);
  EXPECT_TRUE(fly->onJump);
  EXPECT_FALSE(fly->onFly);
}

TEST_F(LaunchSequencesTest, StartJumpDuringALaunchOrFlightDoesNothing) {
  Build();
  Frame();
  wg->state = GameState::Game;
  fly->StartJump();
  // Drops the haptic of the real launch, so that an empty list afterwards proves the second call
  // did nothing.
  haptics->Clear();
  fly->StartJump();
  EXPECT_TRUE(haptics->played().empty());
  FrameUntil([&] { return fly->onFly; });
  // No frame runs between this copy and the comparison, so gravity and drag cannot change the
  // velocity and it must match exactly.
  const Vector3 v = rb->velocity;
  haptics->Clear();
  fly->StartJump();
  EXPECT_TRUE(haptics->played().empty());
  EXPECT_EQ(rb->velocity, v);
  EXPECT_FALSE(fly->onJump);
}

TEST_F(LaunchSequencesTest, StartBeyondThePathTakesOffInTheFirstStep) {
  Build();
  fly->startDistance = 50.0f;
  Frame();
  wg->state = GameState::Game;
  fly->StartJump();
  // No frame has run since StartJump, so the first step along the path, and the take-off it leads
  // to, happen inside that call.
  EXPECT_TRUE(fly->onFly);
  EXPECT_FALSE(fly->onJump);
}

struct ChoiceCase {
  float strength;
  bool bonus;
};

TEST_F(LaunchSequencesTest, CollectCohortTakesTheBonusLaunchOnlyAboveEightTimesTheThreshold) {
  // The bound itself still counts as the ordinary launch: 8.0 does not take the bonus and 8.01
  // does.
  const ChoiceCase cases[] = {{8.0f, false}, {8.01f, true}};
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.strength);
    TearDown();
    SetUp();
    Build(Cahort::CollectValue);
    Frame();
    fly->jumpingValueStreng = c.strength;
    wg->state = GameState::Game;
    fly->StartJump();
    EXPECT_TRUE(fly->onJump);
    // Both launches set onJump, so that flag cannot tell them apart. The ordinary launch has
    // already marked the jump as made at this point and the bonus launch has not.
    EXPECT_EQ(fly->jumpedAlreadyValue(), !c.bonus);
  }
}

TEST_F(LaunchSequencesTest, DirectionLaunchAimsByThePointerAndGivesControlBack) {
  Build(Cahort::JumpWithDirection);
  GameObject* dirObj = scene->CreateObject("Direction");
  auto* dir = dirObj->AddComponent<ABJumpWithDir>();
  GameObject* pointer = scene->CreateObject("Pointer", &dirObj->transform);
  pointer->transform.SetLocalPosition(Vector3(100, 0, 0));  // powerBarCenterX 0.2
  dir->SetPointer(&pointer->transform);
  Frame();
  // The component is never handed to the controller in this test; Instance must be set by now,
  // after the first frame.
  ASSERT_EQ(ABJumpWithDir::Instance, dir);
  wg->state = GameState::Game;
  fly->StartJump();
  // Control is off while the character runs along the path and comes back at the take-off.
  EXPECT_FALSE(fly->onControll);
  FrameUntil([&] { return fly->onFly; });
  EXPECT_TRUE(fly->onControll);
  // Sideways 0.2 x clamp(0.1, 1, 999) x 10; up 0.6 x (1 - 0.01) x 10; forward 0.8 x 10.
  EXPECT_NEAR(rb->velocity.x, 2.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity.y, 5.94f, 1e-3f);
  EXPECT_NEAR(rb->velocity.z, 8.0f, 1e-3f);
  EXPECT_GT(projector->motionOffset.x, 0.0f);  // drifted towards the aim on the path
}

TEST_F(LaunchSequencesTest, ReviveReturnsTheCharacterAboveAndBehindTowardsTheCourse) {
  Build();
  // 0.5235988 radians is 30 degrees, the heading expected after the revive. The horizontal parts
  // are scaled by 0.8 and the rise is 0.6, so the vector has unit length.
  marker->SetForward(glm::normalize(Vector3(std::sin(0.5235988f) * 0.8f, 0.6f, std::cos(0.5235988f) * 0.8f)));
  StartFlying(Vector3(40, 80, 0));
  Frame();
  fly->transform()->SetPosition(Vector3(40, 1, 600));
  rb->isKinematic = true;
  // The character is moved before the routine first waits, so the position can be read without
  // running a frame. From (40, 1, 600) it goes to (20, 70, 500): 100 back along z, and 10 below
  // the height it flew at.
  wg->StartRoutine(fly->Revive());
  const Vector3 p = fly->transform()->position();
  EXPECT_NEAR(p.x, 20.0f, 1e-4f);
  EXPECT_NEAR(p.y, 70.0f, 1e-3f);
  EXPECT_NEAR(p.z, 500.0f, 1e-3f);
  // Compared as a difference on the circle, so a heading stored as 390 or -330 would pass as well.
  EXPECT_NEAR(gmath::DeltaAngle(fly->rotationY, 30.0f), 0.0f, 1e-2f);
  // It hangs there under the get-ready count, out of the finger's reach.
  EXPECT_TRUE(rb->isKinematic);
  EXPECT_FALSE(fly->onControll);
  EXPECT_NEAR(fly->reviveGetReadyLeft(), fly->reviveGetReadySeconds, 1e-6f);
  // The limit of 500 frames keeps a count that never ends from hanging the test; the checks on
  // control below would then fail.
  FrameUntil([&] { return fly->onControll; }, 500);
  EXPECT_NEAR(glm::distance(fly->transform()->position(), p), 0.0f, 1e-3f) << "held in place through the count";
  EXPECT_FALSE(rb->isKinematic);
  EXPECT_NEAR(glm::length(rb->velocity), 40.0f, 1e-3f);
  EXPECT_TRUE(fly->onControll);
  EXPECT_TRUE(fly->onFly);
  EXPECT_FLOAT_EQ(fly->reviveGetReadyLeft(), 0.0f);
}

// The get-ready lasts the same real time at any frame rate, ignores the time
// scale, stands still while the game is paused, keeps the finger from steering
// until it ends, and a finger put down during the count glides at once.
TEST_F(LaunchSequencesTest, TheRevivesGetReadyLastsItsRealTimeAtAnyFrameRate) {
  struct Case {
    double fps;
    bool jitter;
  };
  const Case cases[] = {{60, false}, {30, false}, {120, false}, {60, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps" << (c.jitter ? ", uneven" : ""));
    TearDown();
    SetUp();
    Build();
    frameSeconds = 1.0 / c.fps;
    StartFlying(Vector3(0, 80, 0));
    Frame();
    fly->maxPosY = 80.0f;
    Time::timeScale = 0.5f;  // a slowed game does not stretch the count
    wg->StartRoutine(fly->Revive());
    const float heading = fly->rotationY;
    // A fixed seed gives the same uneven frames on every run, so a failure can be repeated. At 60
    // fps they last between about 8 and 25 ms.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> spread(0.5, 1.5);
    double held = 0.0;
    bool pressed = false;
    // Five seconds is well past the count, so a revive that never lets go ends the loop and fails
    // the checks.
    while (!fly->onControll && held < 5.0) {
      frameSeconds = c.jitter ? spread(rng) / c.fps : 1.0 / c.fps;
      if (!pressed && held > 0.5) {
        // Down and slid aside during the count: no turn yet.
        Input::PointerDown(Vector2(540, 900));
        // A frame between press and slide lets the game see them as two events. Its time is added
        // to the total like any other frame's.
        Frame();
        held += frameSeconds;
        Input::PointerMove(Vector2(840, 900));
        pressed = true;
      }
      Frame();
      held += frameSeconds;
      // The frame that ends the count is left out, because steering is allowed again from then on.
      if (!fly->onControll) {
        ASSERT_FLOAT_EQ(fly->rotationY, heading) << "no steering during the count";
      }
    }
    if (c.jitter) {
      // The count ends on a frame boundary, so it can run over by at most one frame, and the
      // longest uneven frame is 1.5 / fps.
      EXPECT_NEAR(held, fly->reviveGetReadySeconds, 1.5 / c.fps);
    } else {
      EXPECT_NEAR(held, fly->reviveGetReadySeconds, 1e-6) << "let go on the same moment at 30, 60 and 120 fps";
    }
    EXPECT_TRUE(fly->onMovement) << "the finger held through the count glides";
    // A paused game's count stands still (the same real time, at the 60 fps rate).
    if (c.fps == 60 && !c.jitter) {
      Input::PointerUp(Vector2(840, 900));
      Frame();
      fly->maxPosY = 80.0f;
      wg->StartRoutine(fly->Revive());
      Time::timeScale = 0.0f;
      // At 60 fps this is two seconds, longer than the whole count. A time scale of 0.5 leaves the
      // count at full speed but 0 stops it, so it is not simply multiplied by the scale.
      Frame(120);
      EXPECT_FALSE(fly->onControll);
      EXPECT_NEAR(fly->reviveGetReadyLeft(), fly->reviveGetReadySeconds, 1e-6f);
      Time::timeScale = 1.0f;
      // The count takes 90 frames at 60 fps, or 1.5 seconds: it still holds after 89 and lets go
      // on the next.
      Frame(89);
      EXPECT_FALSE(fly->onControll);
      Frame();
      EXPECT_TRUE(fly->onControll);
    }
  }
}

TEST_F(LaunchSequencesTest, AReviveStartsTheFlightAfreshAndEarnsForItsOwnTravel) {
  Build(Cahort::Revive);
  frameSeconds = 1.0 / 60.0;
  // Starts only 3 above zero and already falling, so the attempt soon reaches the ground.
  StartFlying(Vector3(0, 3, 0), Vector3(0, -5, 30));
  rb->useGravity = true;
  // The first attempt pays its way forward, then skids along the ground.
  FrameUntil([&] { return wg->state != GameState::Game; }, 600);
  ASSERT_EQ(wg->state, GameState::Death);
  ASSERT_GT(fly->timeDeathValue(), 0.0f);
  ASSERT_FLOAT_EQ(rb->drag, 1.0f);
  const float firstMoney = wg->countMoneyLocal;
  ASSERT_GT(firstMoney, 0.0f);
  fly->maxPosY = 40.0f;
  wg->Revive();
  ASSERT_EQ(wg->state, GameState::Game);
  // Ground time and drag both built up while skidding. Left in place they would slow the new
  // flight and bring its death closer.
  EXPECT_FLOAT_EQ(fly->timeDeathValue(), 0.0f);
  EXPECT_FLOAT_EQ(rb->drag, 0.0f);
  // 100 units back from where it lay, it earns from its first steps after the count.
  FrameUntil([&] { return fly->onControll; }, 500);
  EXPECT_EQ(wg->countMoneyLocal, firstMoney) << "nothing earned while it hangs";
  Frame(30);
  EXPECT_GT(wg->countMoneyLocal, firstMoney + 10.0f);
  EXPECT_EQ(wg->state, GameState::Game) << "no ground time carried over";
}

TEST_F(LaunchSequencesTest, TheFingersPathShiftsTheCharacterAlikeAtAnyFrameRate) {
  // The finger slides 120 reference pixels over a third of a second.
  for (double fps : {30.0, 60.0, 120.0}) {
    SCOPED_TRACE(fps);
    TearDown();
    SetUp();
    Build();
    fly->startSpeedSpline = 0.1f;  // stays on the path throughout
    frameSeconds = 1.0 / fps;
    Frame();
    wg->state = GameState::Game;
    Input::PointerDown(Vector2(100, 300));
    fly->StartJump();
    Frame();
    // Rounded to whole frames, a third of a second is 10, 20 or 40 frames at 30, 60 and 120 fps.
    const int frames = static_cast<int>(fps / 3.0 + 0.5);
    for (int i = 1; i <= frames; ++i) {
      // The position is worked out from the frame number and not added up, so the finger ends at
      // exactly x = 220 at all three rates: 120 / 60 = 2.
      Input::PointerMove(Vector2(100 + 120.0f * static_cast<float>(i) / static_cast<float>(frames), 300));
      Frame();
    }
    ASSERT_TRUE(fly->onJump);
    EXPECT_NEAR(fly->offcetPosXValue(), 2.0f, 1e-3f);
  }
}

}  // namespace
