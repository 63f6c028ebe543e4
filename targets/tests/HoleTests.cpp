/*
 * Plays landing holes in small scenes and checks what the level, the player's layers and the hole
 * itself show afterwards. Objects are built inside a creation scope that closes before any frame
 * runs, and results are read only after the frames. Tests of finishing also call Play first, since
 * a finish counts only during a flight. HoleWorld supplies a real opening, pit and trigger,
 * HoleNumberWorld a hole with labels and a scaled body, and tests that depend on a seed or a frame
 * rate make their own scene.
 */
#include <set>
#include <string>

#include "render/TextLabel.h"
#include "flight/Follow.h"
#include "physics/BoxCollider.h"
#include "targets/Hole.h"
#include "targets/HoleLayerSet.h"
#include "targets/HoleTriggerFinish.h"
#include "targets/HoleNumber.h"
#include "targets/LandingMeshes.h"
#include "targets/LightFlash.h"
#include "targets/tests/TargetsFixture.h"

namespace {

const Color kBlue{0.2f, 0.4f, 1.0f, 1.0f};
const Color kRed{1.0f, 0.25f, 0.2f, 1.0f};

// A numbered hole in a patch of ground: the ground (tag "Plane") with a real
// opening, the pit below it, and the trigger in the opening.
struct HoleWorld : TargetsWorld {
  static constexpr float kRadius = 3.0f, kDepth = 2.5f;

  void Build(const Vector3& playerAt, int idLoad = 1) {
    Scene::CreationScope scope(scene);
    MakeCore(playerAt);
    GameObject* ground = Root("Ground");
    // A single 24 by 24 cell holds the opening, as the mesh requires. The opening's centre (0, 12)
    // is the middle of the ground, and the shift by -12 below brings it to the origin, right over
    // the pit. Its radius of 3.2 leaves it a little wider than the pit.
    MeshPtr g = LandingMeshes::GroundWithOpenings(12, 24, 24, 24, {{{0, 12}, kRadius + 0.2f}});
    ground->transform.SetLocalPosition(Vector3(0, 0, -12));
    ground->tag = "Plane";
    ground->SetLayer(PhysicsLayers::Ground);
    ground->AddComponent<MeshCollider>()->SetSharedMesh(g);
    GameObject* holeObj = Root("Hole");
    hole = holeObj->AddComponent<HoleNumber>();
    // The default idLoad of 1 picks the second entry, which is why the tests expect 7 and red. The
    // other numbers differ, so a wrong pick shows.
    hole->numbers = {{3, Coloured(kBlue), nullptr, 1.0f}, {7, Coloured(kRed), nullptr, 1.0f},
                     {9, Coloured(kBlue), nullptr, 1.0f}, {11, Coloured(kRed), nullptr, 1.0f}};
    hole->idLoad = idLoad;
    hole->onRandomID = false;
    GameObject* pit = scene.CreateObject("Pit", &holeObj->transform);
    pit->SetLayer(PhysicsLayers::Hole);
    pit->AddComponent<MeshCollider>()->SetSharedMesh(LandingMeshes::Pit(kRadius, kDepth));
    GameObject* label = scene.CreateObject("Floating Label", &holeObj->transform);
    label->transform.SetLocalPosition(Vector3(0, 6, 0));
    hole->numberLabelV2 = label->AddComponent<TextLabel>();
    GameObject* trig = scene.CreateObject("Trigger", &holeObj->transform);
    trig->SetLayer(PhysicsLayers::Zones);
    auto* sphere = trig->AddComponent<SphereCollider>();
    sphere->SetIsTrigger(true);
    // The sphere spans y from -5.6 to 0.6, but at ground level it reaches only about 1.83 from the
    // axis (the root of 3.1 squared less 2.5 squared). A player near the edge of the 3.2 opening
    // can therefore rest beside the trigger.
    sphere->SetCenter(Vector3(0, -kDepth, 0));
    sphere->SetRadius(kDepth + 0.6f);
    trigger = trig->AddComponent<Hole>();
    trigger->holeNumber = hole;
  }

  // Both are null until Build has run.
  HoleNumber* hole = nullptr;
  Hole* trigger = nullptr;
};

}  // namespace

TEST(Hole, RollingInAndStoppingFinishesOnceWithTheHolesNumberAndColour) {
  HoleWorld w;
  w.Build(Vector3(0, 0.5f, -8));
  w.Frames(2);
  w.Play();
  w.rb->velocity = Vector3(0, 0, 6);  // rolls along the ground towards the opening
  const int startLevel = w.wg->levelIDText;
  w.FramesUntil([&] { return w.Passed(); }, 60 * 8);
  ASSERT_TRUE(w.Passed());
  // The ground lies at y = 0 and the pit floor at -2.5, so a height below -1 is reached through
  // the opening.
  EXPECT_LT(w.player->transform.position().y, -1.0f) << "it came to rest in the pit, not on the ground";
  EXPECT_EQ(w.player->layer(), PhysicsLayers::PlayerInHole);
  EXPECT_EQ(w.wing->layer(), PhysicsLayers::PlayerInHole);
  EXPECT_TRUE(w.hole->onStopRandom);
  EXPECT_FALSE(w.hole->numberLabelV2->gameObject()->activeSelf());
  EXPECT_EQ(w.wg->localX, 7);
  w.Frames(60 * 3);  // the passed sequence shows the caption and advances the level once
  EXPECT_EQ(w.wg->levelPassedX->text, "X7");
  ExpectColor(w.wg->levelPassedX->color, kRed);
  EXPECT_EQ(w.wg->levelIDText, startLevel + 1);
}

// The at-rest limit includes its bound: 0.25 + 0.25 gives 0.5, times 100 is 50 and passes, while
// 0.1 more along z adds 0.01 and gives 51, which does not.
TEST(Hole, FinishesOnlyAtRest) {
  struct Case {
    Vector3 velocity;
    bool finishes;
  };
  // Squared speeds 0.5 and 0.51.
  for (const Case& c : {Case{{0.5f, 0.5f, 0.0f}, true}, Case{{0.5f, 0.5f, 0.1f}, false}}) {
    SCOPED_TRACE(c.finishes ? "0.5" : "0.51");
    HoleWorld w;
    w.Build(Vector3(0, -1.5f, 0));
    // Falling would add speed of its own and blur a difference of 0.01. At the held speed the body
    // drifts less than 0.4 units during the test, so it stays inside the trigger.
    w.rb->useGravity = false;
    auto* hold = w.player->AddComponent<HoldVelocity>();
    hold->body = w.rb;
    hold->velocity = c.velocity;
    w.Frames(2);
    w.Play();
    w.Frames(30);
    EXPECT_EQ(w.Passed(), c.finishes);
    EXPECT_EQ(w.player->layer(), PhysicsLayers::PlayerInHole);
  }
}

TEST(Hole, ARestOnTheLipFinishesInTheOpeningAndLosesOnTheRim) {
  struct Case {
    const char* name;
    Vector3 at;
    GameState outcome;
    double within;  // seconds
  };
  const Case cases[] = {
      {"on the opening's edge, beside the trigger", {3.2f, 0.6f, 0}, GameState::Passed, 0.2},
      {"further out on the opening", {0, 0.6f, -3.6f}, GameState::Passed, 0.2},
      {"on the rim beyond the opening", {4.1f, 0.6f, 0}, GameState::Death, 0.2},
      {"hanging above the hole", {3.2f, 6.0f, 0}, GameState::Death, 3.5},  // lies nowhere: the long rule
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HoleWorld w;
    w.Build(c.at);
    // With these radii, 3.2 and 3.6 from the axis count as on the opening, and 4.1 lies between
    // the opening and the rim's outer edge at 4.44. The last case is 3.2 out as well, so height
    // alone sets it apart from the first.
    w.trigger->openingRadius = 3.72f;
    w.trigger->rimRadius = 4.44f;
    w.rb->useGravity = false;  // held still where a rest would leave it
    w.fly->onFly = true;
    w.Frames(2);
    w.Play();
    // The limit in seconds becomes a frame count, 13 frames for 0.2 s and 211 for 3.5 s. If it
    // runs out, the state is still Game and the check below fails, so the test bounds the time as
    // well as the outcome.
    w.FramesUntil([&] { return w.wg->state != GameState::Game; }, static_cast<int>(c.within * 60) + 1);
    EXPECT_EQ(w.wg->state, c.outcome);
    if (c.outcome == GameState::Passed) {
      EXPECT_EQ(w.wg->localX, 7);
    }
  }
}

TEST(Hole, LeavingRestoresTheNormalLayerEvenAfterTheRunEnded) {
  HoleWorld w;
  w.Build(Vector3(0, -1.5f, 0));
  w.rb->useGravity = false;
  w.Frames(2);
  w.Play();
  w.Frames(3);  // at rest inside: the run ends passed
  ASSERT_TRUE(w.Passed());
  ASSERT_EQ(w.player->layer(), PhysicsLayers::PlayerInHole);
  ASSERT_EQ(w.wing->layer(), PhysicsLayers::PlayerInHole);
  // Lifts the player far above the trigger's top at 0.6, so the next frames see it leave. The
  // state is no longer Game by then, so restoring the layer must not depend on a flight being in
  // progress.
  w.player->transform.SetPosition(Vector3(0, 20, 0));
  w.Frames(3);
  EXPECT_EQ(w.player->layer(), PhysicsLayers::Player);
  EXPECT_EQ(w.wing->layer(), PhysicsLayers::Player);
  EXPECT_FALSE(w.hole->onStopRandom);
}

TEST(Hole, DoesNothingOutsideAFlight) {
  HoleWorld w;
  w.Build(Vector3(0, -1.5f, 0));
  w.rb->useGravity = false;
  // The same resting place finishes within three frames once Play has been called, so thirty
  // frames without it leave ample time for a wrong finish or layer change to show.
  w.Frames(30);  // state Menu, w.player at rest inside
  EXPECT_EQ(w.wg->state, GameState::Menu);
  EXPECT_EQ(w.player->layer(), PhysicsLayers::Player);
}

// Unlike Hole, this trigger must not wait for rest: at 150 units per second the squared speed
// times 100 is 2,250,000 against a limit of 50. The box reaches from z = -2 to 2 and the player
// starts at -6, moving 2.5 units in each 1/60 s.
TEST(HoleTriggerFinish, FinishesOnTheFirstStepInsideEvenAtFullSpeed) {
  TargetsWorld w;
  HoleNumber* hole;
  Follow* camera;
  {
    Scene::CreationScope scope(w.scene);
    w.MakeCore(Vector3(0, 0, -6));
    w.rb->useGravity = false;
    camera = w.Root("Camera Rig")->AddComponent<Follow>();
    GameObject* o = w.Root("Hole");
    hole = o->AddComponent<HoleNumber>();
    hole->numbers = {{4, Coloured(kBlue), nullptr, 1.0f}, {9, Coloured(kRed), nullptr, 1.0f}};
    hole->idLoad = 1;
    hole->onRandomID = false;
    hole->numberLabelV2 = w.scene.CreateObject("Label", &o->transform)->AddComponent<TextLabel>();
    o->SetLayer(PhysicsLayers::Zones);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(Vector3(4, 4, 4));
    o->AddComponent<HoleTriggerFinish>()->holeNumber = hole;
  }
  w.Frames(2);
  w.Play();
  w.rb->velocity = Vector3(0, 0, 150);  // through the volume in a couple of steps
  w.FramesUntil([&] { return w.Passed(); }, 20);
  ASSERT_TRUE(w.Passed());
  EXPECT_EQ(w.wg->localX, 9);
  EXPECT_FALSE(camera->onFollowPos);
  EXPECT_FALSE(hole->numberLabelV2->gameObject()->activeSelf());
}

// The player starts inside the box and is later moved out of it, so one test covers the whole
// visit. Only the layer and onStopRandom may change; the number is never handed to the level.
TEST(HoleLayerSet, MovesThePlayerOncePerVisitAndBackOnLeaving) {
  TargetsWorld w;
  HoleNumber* hole;
  HoleLayerSet* layers;
  {
    Scene::CreationScope scope(w.scene);
    w.MakeCore(Vector3(0, 0, 0));
    w.rb->useGravity = false;
    GameObject* o = w.Root("Opening");
    hole = o->AddComponent<HoleNumber>();
    hole->numbers = {{4, Coloured(kBlue), nullptr, 1.0f}};
    o->SetLayer(PhysicsLayers::Zones);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(Vector3(4, 4, 4));
    layers = o->AddComponent<HoleLayerSet>();
    layers->holeNumber = hole;
  }
  w.Frames(2);
  w.Play();
  w.Frames(3);
  EXPECT_TRUE(layers->enterTrigger);
  EXPECT_TRUE(hole->onStopRandom);
  EXPECT_EQ(w.wing->layer(), PhysicsLayers::PlayerInHole);
  // Handled once: a layer put back by something else stays until the next visit.
  w.player->SetLayerRecursively(PhysicsLayers::Player);
  w.Frames(3);
  EXPECT_EQ(w.player->layer(), PhysicsLayers::Player);
  EXPECT_FALSE(w.Passed()) << "it never finishes";
  // Puts the in-hole layer back by hand before leaving. Without this the player would already be
  // on its normal layer, and the last check would pass even if leaving restored nothing.
  w.player->SetLayerRecursively(PhysicsLayers::PlayerInHole);
  w.player->transform.SetPosition(Vector3(0, 30, 0));
  w.Frames(3);
  EXPECT_FALSE(layers->enterTrigger);
  EXPECT_FALSE(hole->onStopRandom);
  EXPECT_EQ(w.wing->layer(), PhysicsLayers::Player);
}

// ---- HoleNumber ---------------------------------------------------------

namespace {

struct HoleNumberWorld : TargetsWorld {
  // Entry i gets number 10 + i, red 0.1 x i and size 1 + 0.1 x i, so label, colour and size each
  // tell which entry is loaded. The caller holds a creation scope open and sets the mode flags
  // before the first frame.
  HoleNumber* MakeHole(const Vector3& at, int entries = 4) {
    GameObject* o = Root("Hole");
    o->transform.SetLocalPosition(at);
    auto* h = o->AddComponent<HoleNumber>();
    for (int i = 0; i < entries; ++i)
      h->numbers.push_back({10 + i, Coloured(Color(0.1f * i, 0.2f, 0.3f)), nullptr, 1.0f + 0.1f * i});
    GameObject* body = scene.CreateObject("Scaled", &o->transform);
    // No entry has size 0.7, so a hole that kept its size can be told from one that loaded an
    // entry's.
    body->transform.SetLocalScale(Vector3(0.7f, 1, 0.7f));
    h->scaleTransform = body;
    GameObject* label = scene.CreateObject("Label", &o->transform);
    h->numberLabel = label->AddComponent<TextLabel>();
    GameObject* label2 = scene.CreateObject("Floating Label", &o->transform);
    label2->transform.SetLocalPosition(Vector3(0, 6, 0));
    h->numberLabelV2 = label2->AddComponent<TextLabel>();
    return h;
  }
};

}  // namespace

TEST(HoleNumber, CyclingRedrawsOnceWhenTheDrawRepeatsTheEntry) {
  TargetsWorld base;
  // The same seed replayed by hand: a draw equal to the active entry is drawn
  // once more and the second draw stands, even when it repeats too.
  bool sawRedrawChange = false, sawRedrawSame = false;
  // Seeds are tried until both kinds of redraw have occurred, one that changes the entry and one
  // that repeats it. The checks after the loop fail if 39 seeds did not produce both.
  for (uint32_t seed = 1; seed < 40 && !(sawRedrawChange && sawRedrawSame); ++seed) {
    Random::InitState(seed);
    std::vector<int> expected;
    int id = 0;
    for (int k = 0; k < 12; ++k) {
      int d = Random::Range(0, 4);
      // With entry 2 active, a draw of 2 leads to one more: a 3 is taken, and a second 2 is kept,
      // so 2 then appears twice running in the expected list.
      if (d == id) {
        const int again = Random::Range(0, 4);
        (again == id ? sawRedrawSame : sawRedrawChange) = true;
        d = again;
      }
      expected.push_back(id = d);
    }
    Scene s;
    // The replay has used up draws, so the seed is set again to let the hole begin at the same
    // point. Any other draw from Random before or between the hole's own would shift its sequence
    // and break the comparison.
    Random::InitState(seed);
    HoleNumber* h;
    {
      Scene::CreationScope scope(s);
      GameObject* o = s.CreateObject("Hole");
      h = o->AddComponent<HoleNumber>();
      for (int i = 0; i < 4; ++i) h->numbers.push_back({2 + i, Coloured(Color(0.1f * i, 0, 0)), nullptr, 1.0f});
      h->onRandomColorAndUI = true;
    }
    FrameLoop l(s);
    std::vector<int> seen;
    // The comma runs the first frame and then reads idLoad, so the first sample is the draw made
    // at start.
    seen.push_back((l.RunFrame(1.0 / 60.0), h->idLoad));
    while (seen.size() < expected.size()) {
      // Samples are taken when the clock passes a multiple of 0.3 s, about every 18 frames, and
      // not when idLoad changes: a redraw that repeats the entry changes nothing visible but must
      // still be counted.
      const int before = static_cast<int>(Time::time / 0.3);
      l.RunFrame(1.0 / 60.0);
      if (static_cast<int>(Time::time / 0.3) != before) seen.push_back(h->idLoad);
    }
    ASSERT_EQ(seen, expected) << "seed " << seed;
    EXPECT_EQ(h->scaleTransform, nullptr);
  }
  EXPECT_TRUE(sawRedrawChange);
  EXPECT_TRUE(sawRedrawSame);
}

TEST(HoleNumber, CyclingEndsForGoodOnceThePlayerIsInside) {
  HoleNumberWorld w;
  Scene& scene = w.scene;
  HoleNumber* h;
  {
    Scene::CreationScope scope(scene);
    h = w.MakeHole(Vector3(0));
    h->onRandomColorAndUI = true;
  }
  w.Frames(60);
  h->onStopRandom = true;
  // Half a second is longer than one 0.3 s interval, so at least one check falls within it.
  w.Frames(30);  // the next 0.3 s check ends the cycle
  const int settled = h->idLoad;
  h->onStopRandom = false;  // clearing it does not start a new cycle
  w.Frames(120);
  EXPECT_EQ(h->idLoad, settled);
  // An equal idLoad alone could be chance, as a draw may repeat the entry; a count of zero shows
  // that the routine has really ended.
  EXPECT_EQ(scene.runningRoutineCount(), 0u);
  // A cycling hole keeps its size.
  EXPECT_FLOAT_EQ(h->scaleTransform->transform.localScale.x, 0.7f);
}

TEST(HoleNumber, CustomHoleDrawsItsNumberIntoThePaletteEntry) {
  TargetsWorld base;
  std::set<int> seen;
  for (uint32_t seed = 0; seed < 200; ++seed) {
    Scene s;
    Random::InitState(seed);
    HoleNumber* h;
    GameObject* marker;
    {
      Scene::CreationScope scope(s);
      GameObject* o = s.CreateObject("Hole");
      h = o->AddComponent<HoleNumber>();
      marker = s.CreateObject("Marker");
      marker->SetActive(false);
      // Number 5 lies outside the drawn range of 10 to 40, so a match with numberHole proves that
      // the draw was written into the entry. The marker and the size of 2 are there to be ignored:
      // a normal load would show the one and apply the other.
      for (int i = 0; i < 3; ++i) h->numbers.push_back({5, Coloured(Color(0.3f * i, 0.5f, 0.5f)), marker, 2.0f});
      GameObject* body = s.CreateObject("Scaled", &o->transform);
      h->scaleTransform = body;
      h->numberLabel = s.CreateObject("Label", &o->transform)->AddComponent<TextLabel>();
      h->onCustomHole = h->onRandomNumber = h->onRandomColor = true;
    }
    FrameLoop l(s);
    l.RunFrame(1.0 / 60.0);
    ASSERT_GE(h->numberHole, 10);
    ASSERT_LE(h->numberHole, 40);
    seen.insert(h->numberHole);
    EXPECT_EQ(h->idLoad, h->idColorHole);
    EXPECT_EQ(h->numbers[h->idLoad].number, h->numberHole);  // the finish reports it
    EXPECT_EQ(h->numberLabel->text, "X" + std::to_string(h->numberHole));
    ExpectColor(h->numberLabel->gameObject()->GetComponent<TextLabel>()->color, Color::White());
    EXPECT_FALSE(marker->activeSelf()) << "a custom hole shows no marker";
    EXPECT_FLOAT_EQ(h->scaleTransform->transform.localScale.x, 1.0f) << "and keeps its size";
  }
  // The range holds 31 values, and 200 seeds must bring up at least 20 of them. The next check
  // asks for 10 itself, so the lower bound is known to be included.
  EXPECT_GE(seen.size(), 20u);  // the whole range comes up, not one number
  EXPECT_TRUE(seen.count(10));
}

TEST(HoleNumber, LoadingAnEntryShowsItsNumberColourMarkerAndSize) {
  HoleNumberWorld w;
  Scene& scene = w.scene;
  HoleNumber* h;
  GameObject* marker;
  {
    Scene::CreationScope scope(scene);
    h = w.MakeHole(Vector3(0));
    marker = w.Root("Marker");
    marker->SetActive(false);
    // Entry 2 should give number 12, red 0.2 and a width of 1.2. The marker starts inactive, so
    // finding it active shows that the load switched it on.
    h->numbers[2].numberTransform = marker;
    h->idLoad = 2;
    h->onRandomID = false;
  }
  w.Frames(1);
  EXPECT_EQ(h->numberLabel->text, "X12");
  EXPECT_EQ(h->numberLabelV2->text, "X12");
  // Alpha is compared with itself because the fade by distance owns it; only red, green and blue
  // come from the entry.
  ExpectColor(h->numberLabelV2->color, Color(0.2f, 0.2f, 0.3f, h->numberLabelV2->color.a));
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_FLOAT_EQ(h->scaleTransform->transform.localScale.x, 1.2f);
  EXPECT_FLOAT_EQ(h->scaleTransform->transform.localScale.y, 1.0f);
}

TEST(HoleNumber, MagnetPullsUntilThreeUnitsThenBrakesTheCharacter) {
  TargetsWorld base;
  struct Case {
    float distance;
    bool pulls;
    bool spent;
  };
  // One distance for each outcome: at 2.9 the magnet brakes and switches itself off, at 20 it
  // pulls, and at 35 it does neither but stays armed. The player is on the +X side, so a pull
  // shows as negative x speed, 0.5 after one frame.
  for (const Case& c : {Case{2.9f, false, true}, Case{20.0f, true, false}, Case{35.0f, false, false}}) {
    SCOPED_TRACE(c.distance);
    Scene s;
    FrameLoop l(s);
    PhysicsWorld w;
    l.physics = &w;
    HoleNumber* h;
    Rigidbody* body;
    {
      Scene::CreationScope scope(s);
      GameObject* p = s.CreateObject("Player");
      p->transform.SetLocalPosition(Vector3(c.distance, 0, 0));
      body = p->AddComponent<Rigidbody>();
      body->useGravity = false;
      p->AddComponent<ControllerFly>()->rb = body;
      GameObject* o = s.CreateObject("Hole");
      h = o->AddComponent<HoleNumber>();
      h->numbers.push_back({4, Coloured(kBlue), nullptr, 1.0f});
      h->onMagnetController = true;
    }
    l.RunFrame(1.0 / 60.0);
    if (c.pulls)
      EXPECT_NEAR(body->velocity.x, -0.5f, 1e-4f);
    else
      EXPECT_FLOAT_EQ(body->velocity.x, 0.0f);
    EXPECT_EQ(body->drag, c.spent ? 10.0f : 0.0f);
    EXPECT_EQ(h->onMagnetController, !c.spent);
  }
}

TEST(HoleNumber, NumberClearsNearThePlayerSoItNeverCoversTheCharacter) {
  TargetsWorld base;
  struct Case {
    float distance;  // from the hole's centre
    float alpha;
  };
  // Clear within 6 units, fully shown from 16 on, linear between.
  for (const Case& c : {Case{0, 0.0f}, Case{6, 0.0f}, Case{11, 0.5f}, Case{16, 1.0f}, Case{250, 1.0f}}) {
    SCOPED_TRACE(c.distance);
    Scene s;
    FrameLoop l(s);
    HoleNumber* h;
    {
      Scene::CreationScope scope(s);
      GameObject* p = s.CreateObject("Player");
      // The factors 0.6 and 0.8 form a unit direction, so the player is exactly c.distance from
      // the hole's centre while height and depth both contribute. At 11 units the alpha is (11 -
      // 6) / 10 = 0.5.
      p->transform.SetLocalPosition(Vector3(0, c.distance * 0.6f, c.distance * 0.8f));
      p->AddComponent<ControllerFly>();
      GameObject* o = s.CreateObject("Hole");
      h = o->AddComponent<HoleNumber>();
      h->numbers.push_back({4, Coloured(kBlue), nullptr, 1.0f});
      GameObject* label = s.CreateObject("Number", &o->transform);
      // The raised label tells the two possible origins apart: at 11 units from the centre the
      // player is about 10.65 from the label, which would give an alpha near 0.465 and fail the
      // check.
      label->transform.SetLocalPosition(Vector3(0, 0.6f, 0));
      h->numberLabelV2 = label->AddComponent<TextLabel>();
    }
    l.RunFrame(1.0 / 60.0);
    ASSERT_TRUE(h->thisMaterialTextV2);
    EXPECT_NEAR(h->thisMaterialTextV2->GetColor("_Color").a, c.alpha, 1e-4f);
    EXPECT_NEAR(h->numberLabelV2->color.a, c.alpha, 1e-4f);
    EXPECT_NEAR(h->numberLabelV2->color.b, kBlue.b, 1e-5f);
    // A new entry keeps the fade as it stands: a cycling hole near the player does not flash.
    h->SetLoadID(0, false);
    EXPECT_NEAR(h->numberLabelV2->color.a, c.alpha, 1e-4f);
  }
}

namespace {
// An empty component, needed only as the owner on which the flash routines are started.
struct FlashOwner : Component {};
}  // namespace

TEST(LightFlash, ASecondFlashOnThePlaneRunsToItsEnd) {
  Scene s;
  FrameLoop l(s);
  MeshRenderer* plane;
  FlashOwner* owner;
  {
    Scene::CreationScope scope(s);
    GameObject* o = s.CreateObject("Flash");
    plane = o->AddComponent<MeshRenderer>();
    plane->SetMaterial(MakeMaterial(ShaderKind::UnlitTransparent));
    owner = o->AddComponent<FlashOwner>();
  }
  // The curve is flat, so alpha reads 0.7 at whatever point a flash has reached, and 0 can only
  // mean that a flash has ended and cleared it.
  const AnimationCurve curve = AnimationCurve::Constant(0, 1, 0.7f);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) l.RunFrame(1.0 / 60.0);
  };
  owner->StartRoutine(LightFlash(plane, &curve));
  // Each frame adds 3/60 = 0.05 to t, so a flash lasts about 21 frames. The first ends near frame
  // 21, seen at frame 22; the second starts at frame 10, is then only 12 frames old, and is over
  // by frame 34.
  frames(10);
  owner->StartRoutine(LightFlash(plane, &curve));  // the player enters again
  frames(12);  // the first flash has ended, the second runs on
  EXPECT_TRUE(plane->visible);
  EXPECT_FLOAT_EQ(plane->material()->GetColor("_Color").a, 0.7f);
  frames(12);
  EXPECT_FALSE(plane->visible) << "the last flash to end hides the plane";
  EXPECT_FLOAT_EQ(plane->material()->GetColor("_Color").a, 0.0f);
}

TEST(HoleNumber, TheMagnetPullsAlikeAtAnyFrameRate) {
  for (double fps : {30.0, 60.0, 120.0}) {
    SCOPED_TRACE(fps);
    Scene s;
    FrameLoop l(s);
    PhysicsWorld w;
    l.physics = &w;
    Rigidbody* body;
    {
      Scene::CreationScope scope(s);
      GameObject* p = s.CreateObject("Player");
      p->transform.SetLocalPosition(Vector3(20, 0, 0));
      body = p->AddComponent<Rigidbody>();
      body->useGravity = false;
      p->AddComponent<ControllerFly>()->rb = body;
      GameObject* o = s.CreateObject("Hole");
      auto* h = o->AddComponent<HoleNumber>();
      h->numbers.push_back({4, Coloured(kBlue), nullptr, 1.0f});
      h->onMagnetController = true;
    }
    // Runs 3, 6 or 12 frames, a tenth of a second at each rate; adding 0.5 rounds the quotient
    // before the cast cuts it. The pull per frame must be 1, 0.5 or 0.25 to reach the same speed
    // of 3. The player moves less than a unit meanwhile, so it stays within the magnet's reach.
    for (int i = 0; i < static_cast<int>(fps / 10.0 + 0.5); ++i) l.RunFrame(1.0 / fps);
    EXPECT_NEAR(body->velocity.x, -3.0f, 1e-3f) << "0.5 per 1/60 s for a tenth of a second";
  }
}
