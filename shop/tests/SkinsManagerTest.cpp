// Skins and wings: what a player wears and owns, across restarts and with a
// damaged save, and how the wings open and fold in flight.
#include <gtest/gtest.h>

#include <memory>

#include "flight/ControllerFly.h"
#include "game/SavedKeys.h"
#include "game/tests/GameFlowFixture.h"
#include "render/TrailRenderer.h"
#include "shop/SkinsManager.h"
#include "shop/Wing.h"

namespace {

class SkinsManagerGame : public GameFlowFixture {
 protected:
  // Goes through the current controller each time, so after another Load it gives the new scene's
  // manager.
  SkinsManager& world() { return *ControllerFly::controller->skinsManager; }
  // Counts objects by their own active flag. A result of 1, next to a check of the expected skin,
  // proves that all others are hidden.
  static int ShownCount(const std::vector<GameObject*>& objs) {
    int n = 0;
    for (const GameObject* o : objs) n += o->activeSelf() ? 1 : 0;
    return n;
  }
  static int ShownWings(const SkinsManager& m) {
    int n = 0;
    for (const Wing* w : m.wings) n += w->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(SkinsManagerGame, ANewPlayerWearsTheDefaultsAndOwnsExactlyTheStartingSet) {
  Load();
  SkinsManager& m = world();
  // Asserted, not expected: the loops below index 13 bodies and 6 wings and must not run on
  // shorter lists.
  ASSERT_EQ(m.body.size(), 13u);
  ASSERT_EQ(m.wings.size(), 6u);
  EXPECT_EQ(m.currentBody, 0);
  EXPECT_EQ(m.currentWings, 0);
  EXPECT_TRUE(m.body[0]->activeSelf());
  EXPECT_EQ(ShownCount(m.body), 1);
  EXPECT_EQ(ShownWings(m), 1);
  EXPECT_EQ(m.GetCurrentWing(), m.wings[0]);
  // Indexed by id: the ones stand at bodies 0, 5, 6, 11, 12 and wings 0, 1, 2, 3, 5, the manager's
  // owned-from-start lists.
  const std::vector<int> bodyOwned{1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1};
  const std::vector<int> wingsOwned{1, 1, 1, 1, 0, 1};
  for (int id = 0; id < 13; ++id) EXPECT_EQ(m.GetValuePurchasedSkins(id, PurchasedSkinName::Body), bodyOwned[id]) << id;
  for (int id = 0; id < 6; ++id) EXPECT_EQ(m.GetValuePurchasedSkins(id, PurchasedSkinName::Wings), wingsOwned[id]) << id;
  // Owned from the start is not written into the save: it stays what the player unlocked.
  EXPECT_FALSE(PlayerPrefs::HasKey(SavedKeys::PurchasedSkinsBody(5)));
}

TEST_F(SkinsManagerGame, TheShareOfSkinsOwnedCountsOnlyTheNonDefaultOnes) {
  Load();
  SkinsManager& m = world();
  // Without id 0 of each kind there are 12 + 5 = 17 skins. Bodies 5, 6, 11, 12 and wings 1, 2, 3,
  // 5 make 8 owned. Another body gives 9 / 17 = 52.9 %, cut to 52.
  EXPECT_FLOAT_EQ(m.GetPercentSkins(), 8.0f / 17.0f);
  EXPECT_EQ(static_cast<int>(m.GetPercentSkins() * 100.0f), 47);
  m.SetValuePurchasedSkins(2, 1, PurchasedSkinName::Body);
  EXPECT_EQ(static_cast<int>(m.GetPercentSkins() * 100.0f), 52);
  m.SetValuePurchasedSkins(4, 1, PurchasedSkinName::Wings);
  EXPECT_FLOAT_EQ(m.GetPercentSkins(), 10.0f / 17.0f);
}

TEST_F(SkinsManagerGame, OwnershipLookupsAndWritesOutsideTheListsAnswerNotOwned) {
  Load();
  SkinsManager& m = world();
  // Body 12 is owned from the start and answers for ids past the end, so it is cleared first;
  // otherwise 13 and 40 would read 1.
  m.SetValuePurchasedSkins(12, 0, PurchasedSkinName::Body);  // the last body, made not owned for the check
  m.SetValuePurchasedSkins(3, 1, PurchasedSkinName::Body);
  struct Case {
    int id;
    PurchasedSkinName kind;
    int expected;
  } cases[] = {
      {40, PurchasedSkinName::Body, 0},  // past the end reads body 12
      {13, PurchasedSkinName::Body, 0},
      {3, PurchasedSkinName::Body, 1},
      {-1, PurchasedSkinName::Body, 0},
      {6, PurchasedSkinName::Wings, 0},
      {-1, PurchasedSkinName::Wings, 0},
      {1, static_cast<PurchasedSkinName>(2), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(m.GetValuePurchasedSkins(c.id, c.kind), c.expected) << c.id << " kind " << static_cast<int>(c.kind);
  // The same lookup now has to follow the last body to 1, which shows that it is really read and
  // that 40 does not simply give 0.
  m.SetValuePurchasedSkins(12, 1, PurchasedSkinName::Body);
  EXPECT_EQ(m.GetValuePurchasedSkins(40, PurchasedSkinName::Body), 1);

  for (int id : {-1, 6, 99}) m.SetValuePurchasedSkins(id, 1, PurchasedSkinName::Wings);
  m.SetValuePurchasedSkins(13, 1, PurchasedSkinName::Body);
  // Id 1 exists in both lists, so only the unknown kind can stop this write. Body 1 is not owned
  // at the start, and the last check would catch a flag that landed there.
  m.SetValuePurchasedSkins(1, 1, static_cast<PurchasedSkinName>(7));
  EXPECT_EQ(m.purchasedSkinsWings.size(), 6u);
  EXPECT_EQ(m.purchasedSkinsBody.size(), 13u);
  for (const char* key : {"purchasedSkinsWings-1", "purchasedSkinsWings6", "purchasedSkinsWings99", "purchasedSkinsBody13"})
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
  EXPECT_EQ(m.GetValuePurchasedSkins(1, PurchasedSkinName::Body), 0);
}

TEST_F(SkinsManagerGame, ASavedWornIdOutsideTheListsWearsSkinZero) {
  struct Case {
    int body, wings;
  } cases[] = {{-1, 0}, {13, 2}, {999, -7}, {4, 6}};
  for (const Case& c : cases) {
    // Clears what the previous case saved, so each load sees only its own ids.
    PlayerPrefs::DeleteAll();
    SavedKeys::BodySID.Write(c.body);
    SavedKeys::WingSID.Write(c.wings);
    Load();
    SkinsManager& m = world();
    const int body = c.body >= 0 && c.body < 13 ? c.body : 0;
    const int wings = c.wings >= 0 && c.wings < 6 ? c.wings : 0;
    EXPECT_EQ(m.currentBody, body) << c.body;
    EXPECT_EQ(m.currentWings, wings) << c.wings;
    EXPECT_TRUE(m.body[static_cast<size_t>(body)]->activeSelf());
    EXPECT_EQ(ShownCount(m.body), 1);
    EXPECT_EQ(m.GetCurrentWing(), m.wings[static_cast<size_t>(wings)]);
    // The run still flies: the worn wing opens and closes.
    StartRun();
    Seconds(2);
    EXPECT_NE(wg().state, GameState::Menu);
    // A bad id is worn as 0 but not written over: the save is not ours to rewrite.
    EXPECT_EQ(SavedKeys::BodySID.Read(), c.body);
  }
}

// Splits showing from saving: the body is shown without being saved, the wing saved without being
// shown. After the second Load the body is back to 0 and the wing is 2, so only the saved half
// survives.
TEST_F(SkinsManagerGame, WearingIsNotRememberingAfterARestart) {
  Load();
  world().LoadSkin(7, PurchasedSkinName::Body);  // only shown
  world().LoadSkin(4, PurchasedSkinName::Wings);
  EXPECT_TRUE(world().body[7]->activeSelf());
  EXPECT_EQ(world().currentBody, 7);
  world().SaveWingID(2);  // remembered, not shown
  EXPECT_TRUE(world().wings[4]->gameObject()->activeSelf());
  Load();
  EXPECT_EQ(world().currentBody, 0);
  EXPECT_TRUE(world().body[0]->activeSelf());
  EXPECT_EQ(world().currentWings, 2);
  EXPECT_TRUE(world().wings[2]->gameObject()->activeSelf());
  EXPECT_EQ(ShownWings(world()), 1);
}

TEST_F(SkinsManagerGame, TheFirstFrameFoldsEveryWingAndFlightOpensOnlyTheWornOne) {
  SavedKeys::WingSID.Write(3);
  SavedKeys::LevelIdText.Write(3);  // past the tutorials (the first two hold the steering back at take-off)
  Load();
  // Hidden wings are checked too. Wing::Start leaves the scale alone, so the folding seen here is
  // not its work.
  for (const Wing* w : world().wings) EXPECT_FLOAT_EQ(w->scaleTransform->localScale.x, 0.0f) << w->gameObject()->name;
  StartRun();
  // The press has to wait until the take-off is over and the character is flying.
  ASSERT_TRUE(RunUntil([] { return ControllerFly::controller->onFly && !ControllerFly::controller->onJump; }, 10));
  Input::PointerDown({540, 900});
  Frame();
  // At the default rate of 8, a 1/60 s step covers 13.3 % of the remaining way. Thirty steps leave
  // about 1.4 %, well above the 0.9 asked for.
  Seconds(0.5);
  EXPECT_GT(world().wings[3]->scaleTransform->localScale.x, 0.9f);
  EXPECT_TRUE(world().wings[3]->onEnableTrails);
  EXPECT_FLOAT_EQ(world().wings[0]->scaleTransform->localScale.x, 0.0f);
  // Releases the pointer so that the press does not stay held after the test.
  Input::PointerUp({540, 900});
}

// A bare manager whose Awake never ran has empty lists: the share has nothing to divide by, and
// body id 0 is already past the end with no last body to fall back on.
TEST(SkinsManager, NoSkinsAtAllGiveAShareOfZeroAndNoCurrentWing) {
  SkinsManager m;
  EXPECT_EQ(m.GetPercentSkins(), 0.0f);
  EXPECT_EQ(m.GetCurrentWing(), nullptr);
  EXPECT_EQ(m.GetValuePurchasedSkins(0, PurchasedSkinName::Body), 0);
}

// ---- Wing --------------------------------------------------------------------

class WingSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    // Frame time is global and these tests overwrite it, so each one starts from a reset clock.
    Time::Reset();
    wingObj = scene.CreateObject("Wing");
    effect = scene.CreateObject("Effect", &wingObj->transform);
    trail = scene.CreateObject("Tip", &wingObj->transform)->AddComponent<TrailRenderer>();
    wing = wingObj->AddComponent<Wing>();
    // The wing scales its own object here. The tests call the steps directly with a chosen
    // deltaTime and run no frames.
    wing->scaleTransform = &wingObj->transform;
    wing->trailObject.push_back(trail);
    wing->onParticle = true;
    wing->particle = effect;
  }
  Scene scene;
  GameObject* wingObj = nullptr;
  GameObject* effect = nullptr;
  TrailRenderer* trail = nullptr;
  Wing* wing = nullptr;
};

// The fraction per step is dt times 8: 0.016 s gives 0.128, 0.2 s gives 1.6 and is capped at 1,
// and 0 s moves nothing. Closing at once ignores the frame time.
TEST_F(WingSteps, ClosingAtOnceOrStepByStepAtAnyFrameTime) {
  struct Case {
    bool gradual;
    float dt;
    float expectedX;
  } cases[] = {
      {false, 0.016f, 0.0f},          // at once, whatever the frame time
      {true, 0.016f, 1.0f - 0.128f},  // 12.8 % of the way at 8 per second
      {true, 0.2f, 0.0f},             // a long frame closes it fully, never past
      {true, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    // Uneven y and z values make an unwanted change on those axes visible.
    wingObj->transform.SetLocalScale(Vector3(1, 0.7f, 0.9f));
    Time::deltaTime = c.dt;
    wing->CloseWing(c.gradual);
    EXPECT_NEAR(wingObj->transform.localScale.x, c.expectedX, 1e-5f) << c.gradual << " " << c.dt;
    EXPECT_FLOAT_EQ(wingObj->transform.localScale.y, 0.7f);
    EXPECT_FLOAT_EQ(wingObj->transform.localScale.z, 0.9f);  // only x folds
  }
}

TEST_F(WingSteps, OpeningEveryFrameSwitchesTrailsAndEffectOnOnce) {
  Time::deltaTime = 1.0f / 60.0f;
  wingObj->transform.SetLocalScale(Vector3(0, 1, 1));
  // Hidden by hand, since no Start has run to do it.
  effect->SetActive(false);
  wing->OpenWing();
  EXPECT_TRUE(trail->emitting);
  EXPECT_TRUE(effect->activeSelf());
  // Switched once: a later frame does not switch them again.
  trail->emitting = false;
  effect->SetActive(false);
  // If each step wrote the state again, the trail and effect switched off above would be back on.
  // With the first call these are 31 steps, which leave about 1 % of the way.
  for (int i = 0; i < 30; ++i) wing->OpenWing();
  EXPECT_FALSE(trail->emitting);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_NEAR(wingObj->transform.localScale.x, 1.0f, 0.05f);
  // Closing clears both flags, without which the next opening would not switch anything on.
  wing->CloseWing(true);
  EXPECT_FALSE(wing->onEnableTrails);
  EXPECT_FALSE(wing->onEnableParticle);
}

TEST_F(WingSteps, OpeningTakesTheSameTimeAtThirtyAndAHundredAndTwentyFramesASecond) {
  auto openFor = [&](float fps, float seconds) {
    wingObj->transform.SetLocalScale(Vector3(0, 1, 1));
    Time::deltaTime = 1.0f / fps;
    // Adding 0.5 rounds to whole steps: 0.25 s at 30 a second is 7.5, so 8 steps.
    for (int i = 0; i < static_cast<int>(seconds * fps + 0.5f); ++i) wing->OpenWing();
    return wingObj->transform.localScale.x;
  };
  const float at60 = openFor(60, 0.25f);
  // Stepwise easing only nearly matches across rates: x reaches about 0.92 at 30 frames a second,
  // 0.88 at 60 and 0.87 at 120, hence the tolerance of 0.05.
  EXPECT_NEAR(openFor(30, 0.25f), at60, 0.05f);
  EXPECT_NEAR(openFor(120, 0.25f), at60, 0.05f);
}

}  // namespace
