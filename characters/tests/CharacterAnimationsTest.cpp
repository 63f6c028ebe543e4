// The three character kinds against the flight controller's flags: when the
// fold-out and the trails open, close or stay, which pose the model eases to,
// the fold-out's steps at 1/60 s, the jump pose after "Jump1" only, the ball's
// roll by its movement, and the same easing at any frame rate.
#include <cmath>
#include <string>
#include <vector>

#include "characters/CharacterAnimations.h"
#include "characters/CharacterAnimations2.h"
#include "characters/CharacterAnimations3.h"
#include "characters/FlightAnimatorFeed.h"
#include "characters/tests/CharacterFixture.h"
#include "content/characters/CharacterClips.h"
#include "engine/Animator.h"
#include "render/TrailRenderer.h"

namespace {

// Keep means that Update must leave the fold-out, the trails and "Fly" exactly as they were before
// the call.
enum class Fold { Open, Close, Keep };
// None means that LateUpdate moves nothing, so the model stays at its starting position.
enum class Pose { Tap, Floor, Up, None };

// One row drives both character kinds: `fold` is checked on each of them, `pose` only on the kind
// with trails.
struct FlagCase {
  const char* what;
  bool held;
  FlightFlags flags;
  Fold fold;  // fold-out (and the no-fold-out kind's trails)
  Pose pose;  // the no-fold-out kind's pose
};

// flags: onControll, onFloor, onJump, onFly, onMovement
const FlagCase kFlagCases[] = {
    {"steered glide", true, {true, false, false, true, true}, Fold::Open, Pose::Tap},
    {"held on the launch path", true, {true, false, true, false, false}, Fold::Keep, Pose::Tap},
    {"held, not yet steering", true, {true, false, false, true, false}, Fold::Keep, Pose::Tap},
    {"released, still steering", false, {true, false, false, true, true}, Fold::Keep, Pose::None},
    {"gliding unsteered", false, {true, false, false, true, false}, Fold::Close, Pose::Up},
    {"landed", false, {true, true, false, true, false}, Fold::Close, Pose::Floor},
    {"held on the floor", true, {true, true, false, true, true}, Fold::Close, Pose::Floor},
    {"held without control", true, {false, false, false, true, true}, Fold::Keep, Pose::None},
    {"on the path in the air", false, {true, false, true, false, false}, Fold::Keep, Pose::None},
    {"in the menu", false, {true, true, false, false, false}, Fold::Close, Pose::Floor},
};

class CharacterKinds : public CharacterFixture {};

// Each row sets up both kinds in the opposite or a telling state, calls Update once by hand and
// compares the result, then calls LateUpdate once to see which pose it eased to.
TEST_F(CharacterKinds, FlagCombinationsOpenCloseOrKeepAndPickThePose) {
  for (const FlagCase& c : kFlagCases) {
    SCOPED_TRACE(c.what);
    // The framework sets the fixture up once per test, so the loop rebuilds it by hand to give
    // each row a fresh scene.
    TearDown();
    SetUp();
    SetFlags(c.flags);
    Hold(c.held);
    Input::BeginFrame();
    Time::deltaTime = 1.0f / 60.0f;
    // Open rows begin shut and all others begin open, so an opening or a closing has to show as a
    // change, and a Keep row that shut by mistake would fail.
    const bool startOpen = c.fold != Fold::Open;

    // With a fold-out.
    GameObject* m1 = Make("Umbrella");
    auto* anim1 = m1->AddComponent<Animator>();
    anim1->controller = character_clips::Person();
    GameObject* zont = Make("Zont", &m1->transform);
    auto* zontAnim = zont->AddComponent<Animator>();
    zontAnim->controller = character_clips::FoldOut();
    auto* a = m1->AddComponent<CharacterAnimations>();
    a->controller = fly;
    a->zontTransform = &zont->transform;
    a->animator_zont = zontAnim;
    a->animator_character = anim1;
    a->openZont = startOpen;
    anim1->SetBool("Fly", startOpen);
    zontAnim->SetBool("State", startOpen);
    a->Update();
    const bool open = c.fold == Fold::Open || (c.fold == Fold::Keep && startOpen);
    EXPECT_EQ(a->openZont, open);
    EXPECT_EQ(anim1->GetBool("Fly"), open);
    // After a single Update "State" is true only where it was left alone: closing clears it at
    // once, and opening sets it only after the scale has finished growing.
    EXPECT_EQ(zontAnim->GetBool("State"), c.fold == Fold::Keep && startOpen);

    // Without: trails instead, and the pose.
    GameObject* m3 = Make("Glider");
    auto* anim3 = m3->AddComponent<Animator>();
    anim3->controller = character_clips::Glider();
    GameObject* tip = Make("Tip", &m3->transform);
    auto* trail = tip->AddComponent<TrailRenderer>();
    auto* k = m3->AddComponent<CharacterAnimations3>();
    k->controller = fly;
    k->animator_character = anim3;
    k->trailRenderers = {trail};
    // The flag and the trail must start out equal, because SwitchTrails looks only at the flag
    // when it decides whether to touch the trails.
    k->onEnableTrails = trail->emitting = startOpen;
    anim3->SetBool("Fly", startOpen);
    k->standartEulerTap = Vector3(10, 0, 0);
    k->standartPosTap = Vector3(0, 1, 0);
    k->standartEulerUp = Vector3(-10, 0, 0);
    k->standartPosUp = Vector3(0, 2, 0);
    k->Update();
    EXPECT_EQ(trail->emitting, open);
    EXPECT_EQ(k->onEnableTrails, open);
    EXPECT_EQ(anim3->GetBool("Fly"), open);
    k->LateUpdate();
    // One step from 0 moves rate / 60 of the way, and the four outcomes differ: tap 0.05, up 0.1,
    // floor about -0.029, none 0. The height alone therefore tells which pose was chosen.
    const float y = m3->transform.localPosition.y;
    switch (c.pose) {
      case Pose::Tap: EXPECT_FLOAT_EQ(y, 1.0f * 3.0f / 60.0f); break;
      case Pose::Up: EXPECT_FLOAT_EQ(y, 2.0f * 3.0f / 60.0f); break;
      case Pose::Floor: EXPECT_FLOAT_EQ(y, -0.25f * 7.0f / 60.0f); break;
      case Pose::None: EXPECT_FLOAT_EQ(y, 0.0f); break;
    }
    // onTap starts false and only the tap branch sets it, so a single LateUpdate is enough to
    // check it.
    EXPECT_EQ(k->onTap, c.pose == Pose::Tap);
  }
}

// Runs whole frames instead of single calls, because the routine spreads its work over them: first
// an opening checked frame by frame, then a closing checked at its start and its end.
TEST_F(CharacterKinds, FoldOutStepsAtSixtyAndThirtyFramesPerSecond) {
  struct RateCase {
    float dt;
    // Each frame adds 15 x dt to the routine's progress: 0.25 at 1/60 s and 0.5 at 1/30 s. The
    // first step falls in the very frame that starts the routine.
    std::vector<float> scales;  // after each frame from the one that starts it
    int stateFrame;             // the frame "State" turns true in (1-based)
  };
  const RateCase cases[] = {
      {1.0f / 60.0f, {0.25f, 0.5f, 0.75f, 1, 1, 1}, 6},  // t = 1.25 repeats the full scale
      {1.0f / 30.0f, {0.5f, 1, 1, 1}, 4},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.dt);
    TearDown();
    SetUp();
    GameObject* model = Make("Umbrella");
    GameObject* zont = Make("Zont", &model->transform);
    // The opening grows from whatever scale it finds, so the expected steps hold only when it
    // starts at 0.
    zont->transform.SetLocalScale(Vector3(0));
    auto* zontAnim = zont->AddComponent<Animator>();
    zontAnim->controller = character_clips::FoldOut();
    auto* a = model->AddComponent<CharacterAnimations>();
    a->controller = fly;
    a->zontTransform = &zont->transform;
    a->animator_zont = zontAnim;
    SetFlags({true, false, false, true, true});
    Hold(true);
    for (size_t f = 0; f < c.scales.size(); ++f) {
      Frame(c.dt);
      EXPECT_NEAR(zont->transform.localScale.x, c.scales[f], 1e-5f) << "frame " << f + 1;
      // "State" and the weight come one frame after the last scaling step, since the loop waits
      // for the next frame before it tests its progress. At 1/30 s the progress is 0.5, 1, 1.5,
      // and frame 4 leaves the loop.
      EXPECT_EQ(zontAnim->GetBool("State"), static_cast<int>(f + 1) >= c.stateFrame) << "frame " << f + 1;
      EXPECT_FLOAT_EQ(a->weightIK, static_cast<int>(f + 1) >= c.stateFrame ? 1.0f : 0.0f);
    }
    // Released into an unsteered glide: "State" off and no IK weight at once,
    // the scale holds for 0.1 s, then shrinks to 0.
    SetFlags({true, false, false, true, false});
    Hold(false);
    Frame(c.dt);
    EXPECT_FALSE(a->openZont);
    EXPECT_FALSE(zontAnim->GetBool("State"));
    EXPECT_FLOAT_EQ(a->weightIK, 0.0f);
    EXPECT_FLOAT_EQ(zont->transform.localScale.x, 1.0f);
    // Covers the 0.1 s wait and the shrinking: at 1/60 s that is 6 + 6 frames, of which the
    // shrinking needs 4 to reach 0. The spare frames absorb rounding in the wait.
    Frame(c.dt, static_cast<int>(std::ceil(0.1f / c.dt)) + 6);
    EXPECT_NEAR(zont->transform.localScale.x, 0.0f, 1e-6f);
  }
}

// Fires names at both kinds and checks the flag at once, then the side of the origin the model has
// moved to after half a second.
TEST_F(CharacterKinds, OnlyJumpOneTurnsToTheJumpPose) {
  struct TriggerCase {
    const char* name;
    bool jump;
  };
  // The near misses show that the comparison is exact, including upper and lower case.
  const TriggerCase cases[] = {{"Jump1", true}, {"Jump", false}, {"jump1", false}, {"Fly", false}, {"", false}};
  for (const TriggerCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* m1 = Make("Umbrella");
    auto* a = m1->AddComponent<CharacterAnimations>();
    a->standartPos = Vector3(0, 1, 0);
    a->posJump = Vector3(0, -1, 0);
    GameObject* m3 = Make("Glider");
    auto* k = m3->AddComponent<CharacterAnimations3>();
    // This kind does not ease at all without a controller, whereas the fold-out kind above eases
    // its pose without one.
    k->controller = fly;
    k->posJump = Vector3(0, -1, 0);
    k->standartPosUp = Vector3(0, 1, 0);
    SetFlags({true, false, false, true, false});  // gliding unsteered: the up pose
    // Puts the fold-out kind into the jump pose first, so that any other name has to bring the
    // standing pose back and not merely leave it.
    a->TriggerAnimationPlay("Jump1");
    a->TriggerAnimationPlay(c.name);
    k->TriggerAnimationPlay(c.name);
    EXPECT_EQ(a->onStandartPos, !c.jump);
    EXPECT_EQ(k->onStandartPos, !c.jump);
    Frame(1.0f / 60.0f, 30);
    // The jump pose lies at y = -1 and the standing one at y = 1 with the start between them, so
    // the sign is enough.
    EXPECT_EQ(m1->transform.localPosition.y < 0, c.jump);
    EXPECT_EQ(m3->transform.localPosition.y < 0, c.jump);
    // The scene is kept from one name to the next here, so the models are removed by hand.
    scene->DestroyImmediate(m1);
    scene->DestroyImmediate(m3);
  }
}

TEST_F(CharacterKinds, PoseEasingCoversTheSameWayPerSecondAtAnyFrameRate) {
  // Eases a new model through the given frame times and returns where it ends. Without a
  // controller Update returns early, so only the pose easing acts on it.
  auto After = [&](const std::vector<float>& frames) {
    GameObject* m = Make("Umbrella");
    auto* a = m->AddComponent<CharacterAnimations>();
    a->standartEuler = Vector3(0, 90, 0);
    a->standartPos = Vector3(0, 0, 4);
    for (float dt : frames) Frame(dt);
    const Vector3 p = m->transform.localPosition;
    const Quaternion q = m->transform.localRotation;
    scene->DestroyImmediate(m);
    return std::pair{p, q};
  };
  // Half a second of equal frames: 15 at 30 fps, 30 at 60 fps and 60 at 120 fps.
  auto Even = [](float fps) { return std::vector<float>(static_cast<size_t>(fps * 0.5f), 1.0f / fps); };
  // The reference run: 30 frames that each leave 29/30 of the gap cover about 2.55 of the 4 units.
  const auto at60 = After(Even(60));
  // At 60 fps each frame moves 2 x 1/60 of the way, as the tuning means.
  EXPECT_NEAR(at60.first.z, 4.0f * (1.0f - std::pow(1.0f - 2.0f / 60.0f, 30.0f)), 1e-4f);
  std::vector<float> uneven;
  // Each group of four frames lasts 0.05 s, so ten groups make the same half second as the even
  // runs.
  for (int i = 0; i < 10; ++i) uneven.insert(uneven.end(), {0.01f, 0.03f, 0.005f, 0.005f});
  for (const auto& frames : {Even(30), Even(120), uneven}) {
    const auto r = After(frames);
    EXPECT_NEAR(r.first.z, at60.first.z, 1e-3f);
    // The absolute value is needed because a quaternion and its negative stand for the same
    // rotation.
    EXPECT_GT(std::fabs(glm::dot(r.second, at60.second)), 0.99999f);
  }
}

// A ball under a model that carries the component. Each test calls Build itself, after any
// rebuilding of the fixture, and then changes flags or moves the model.
struct BallFixture : CharacterFixture {
  void Build() {
    GameObject* model = Make("Ball Model");
    ball = Make("Ball", &model->transform);
    ca = model->AddComponent<CharacterAnimations2>();
    ca->controller = fly;
    ca->transformSphere = &ball->transform;
    // With the factor below this gives 30 x 2 = 60 degrees of roll per unit moved.
    ca->unitAngle = 30.0f;
    ca->currentSpeed = 2.0f;
    trail = Make("Trail", &model->transform)->AddComponent<TrailRenderer>();
    ca->trailRenderers = {trail};
    // An unsteered glide takes the rolling branch, so the attitude easing does not disturb the
    // ball.
    SetFlags({true, false, false, true, false});
    Frame();  // first frame: trails off; the start position is taken
    Frame();
  }
  GameObject* ball = nullptr;
  CharacterAnimations2* ca = nullptr;
  TrailRenderer* trail = nullptr;
};

TEST_F(BallFixture, StillBallNeitherRollsNorTrails) {
  Build();
  const Quaternion before = ball->transform.localRotation;
  Frame(1.0f / 60.0f, 10);
  EXPECT_FLOAT_EQ(ca->magnitude, 0.0f);
  EXPECT_FALSE(trail->emitting);
  EXPECT_FALSE(ca->onEnableTrails);
  // Exact equality holds because no rotation is written at all when the squared movement is at
  // most 1e-12. Without that guard the division by a zero distance would give NaN.
  EXPECT_EQ(ball->transform.localRotation, before);
  EXPECT_FALSE(std::isnan(ball->transform.localRotation.w));
}

TEST_F(BallFixture, RollFollowsTheDistanceMovedAtAnyFrameRate) {
  // One unit forward rolls unitAngle x currentSpeed = 60 degrees about +X,
  // whether it takes one frame of 1/30 s or of 1/120 s.
  for (float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 120.0f}) {
    SCOPED_TRACE(dt);
    // A fresh ball for each frame time, since the roll of the previous pass would otherwise add
    // up.
    TearDown();
    SetUp();
    Build();
    // Moves the model between frames, so the next Update sees the whole unit as one frame's
    // movement.
    ca->transform()->SetLocalPosition(ca->transform()->localPosition + Vector3(0, 0, 1.0f));
    Frame(dt);
    // The ball's top starts at +Y and tips towards +Z when rolling about +X, so the angle of its z
    // against its y is the roll.
    const Vector3 top = ball->transform.localRotation * Vector3(0, 1, 0);
    EXPECT_NEAR(std::atan2(top.z, top.y) * gmath::kRad2Deg, 60.0f, 1e-3f);
  }
}

TEST_F(BallFixture, SteeredOrIdleHoldsTheAttitudeWithTrailsAndBlockedRotStopsTheRoll) {
  Build();
  SetFlags({true, false, false, true, true});  // steered
  // Two seconds at rate 8 leave practically nothing of the gap to the held attitude.
  Frame(1.0f / 60.0f, 120);
  EXPECT_TRUE(trail->emitting);
  EXPECT_GT(std::fabs(glm::dot(ball->transform.localRotation, gmath::Euler(-90, 0, 0))), 0.9999f);
  SetFlags({true, false, false, true, false});
  ca->idle = true;  // the bonus glide holds it unsteered
  ca->transform()->SetLocalPosition(ca->transform()->localPosition + Vector3(0, 0, 3.0f));
  Frame();
  EXPECT_TRUE(trail->emitting);
  ca->idle = false;
  // With `idle` off and the flags unsteered the rolling branch is active again, and the 3 units
  // below would turn the ball by 180 degrees if it were not blocked.
  ca->blockRot = true;
  const Quaternion before = ball->transform.localRotation;
  ca->transform()->SetLocalPosition(ca->transform()->localPosition + Vector3(0, 0, 3.0f));
  Frame();
  EXPECT_EQ(ball->transform.localRotation, before);
  EXPECT_FALSE(trail->emitting);
}

}  // namespace

namespace {

TEST_F(CharacterKinds, FlyingCharacterIdlesRunsTucksGlidesFoldsAndTumbles) {
  // The flight's phases one after another, as a run goes; each names the
  // state the flying character's animator plays once the phase has lasted.
  GameObject* root = Make("Player");
  GameObject* body = Make("Body", &root->transform);
  // The clips move joints by name, so these bare objects stand in for the rig.
  Make("Hips", &body->transform);
  Make("Wings", &root->transform);
  auto* anim = root->AddComponent<Animator>();
  anim->controller = character_clips::Glider();
  auto* kind = body->AddComponent<CharacterAnimations3>();
  kind->controller = fly;
  kind->animator_character = anim;
  auto* feed = root->AddComponent<FlightAnimatorFeed>();
  feed->controller = fly;
  feed->animator = anim;
  // With a character set, the tuck goes through it and changes its pose flag along with the
  // animator's trigger.
  feed->character = kind;
  struct Phase {
    const char* what;
    bool held;
    FlightFlags flags;  // onControll, onFloor, onJump, onFly, onMovement
    float seconds;
    const char* state;
  };
  const Phase phases[] = {
      {"menu", false, {true, true, false, false, false}, 0.5f, "Idle"},
      {"launch path", false, {true, true, true, false, false}, 0.5f, "Run"},
      {"take-off", false, {true, false, false, true, false}, 0.1f, "Jump"},
      {"after the tuck", false, {true, false, false, true, false}, 0.6f, "Fold"},
      {"steered glide", true, {true, false, false, true, true}, 0.4f, "Fly"},
      {"released", false, {true, false, false, true, false}, 0.5f, "Fold"},
      {"on the ground", false, {true, true, false, true, false}, 0.3f, "Tumble"},
  };
  // The phases share one scene and must stay in order: the take-off is recognised only because the
  // frame before it was still on the launch path.
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.what);
    SetFlags(p.flags);
    Hold(p.held);
    Frame(1.0f / 60.0f, static_cast<int>(p.seconds * 60));
    EXPECT_EQ(anim->currentStateName(), p.state);
    // The take-off phase lasts 0.1 s, well inside the 0.5 s tuck; the next one brings the total to
    // 0.7 s, so the standing poses must be back by then.
    if (std::string(p.what) == "take-off") { EXPECT_FALSE(kind->onStandartPos); }  // the jump pose
    if (std::string(p.what) == "after the tuck") { EXPECT_TRUE(kind->onStandartPos); }
  }
}

}  // namespace
