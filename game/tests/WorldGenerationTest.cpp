// The game-flow controller's set-up, start of play and reload loop, through
// the real game scene.
#include <gtest/gtest.h>

#include "game/Level.h"
#include "game/tests/GameFlowFixture.h"
#include "physics/Physics.h"

namespace {

// The suite carries the controller's name; inside it, ::WorldGeneration is the class.
using WorldGeneration = GameFlowFixture;

TEST_F(WorldGeneration, FreshStoreOpensTheMenuOfLevelOne) {
  Load();
  ::WorldGeneration& w = wg();
  EXPECT_EQ(w.state, GameState::Menu);
  EXPECT_FALSE(Shown(w.panelMenu));  // the power-bar demonstration plays first (tutorial tests)
  EXPECT_FALSE(Shown(w.panels[0]));
  // The saved index is zero-based and the shown number is one more, so an empty store's index 0
  // reads as "1".
  EXPECT_EQ(TextOf(w.thisLevelText), "1");
  EXPECT_EQ(TextOf(w.passedLevelText), "LEVEL 1");
  EXPECT_EQ(TextOf(w.loseLevelText), "LEVEL 1 LOSE");
  EXPECT_EQ(TextOf(w.menuDiamantText), "0");
  EXPECT_EQ(TextOf(w.menuRecordText), "0m");
  EXPECT_EQ(w.yourRecordString, "YOUR RECORD");
  EXPECT_TRUE(Shown(w.tutorialControlls) || !Shown(w.panels[0]));  // hints live on the in-play panel
  // activeSelf is the object's own flag, so it can be true while the panel that holds the hints is
  // hidden.
  EXPECT_TRUE(w.tutorialControlls->activeSelf());

  // Physics and speed of a normal load.
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
  EXPECT_EQ(Application::targetFrameRate, 60);
  EXPECT_FLOAT_EQ(Physics::gravity().y, -45.0f);

  // The first level reports the zero-based name.
  ASSERT_EQ(ads->events().size(), 1u);
  EXPECT_EQ(ads->events()[0].event, "game_started");
  EXPECT_EQ(ads->events()[0].level, "Level 0");
  EXPECT_TRUE(ads->bannerShown());
  EXPECT_FALSE(ads->crossPromoShown());
  Frame();
  EXPECT_EQ(social->activations(), 1);  // initialised a frame later, then activated
}

TEST_F(WorldGeneration, TapIsIgnoredInTheFirstHalfSecond) {
  SavedKeys::LevelIdText.Write(1);  // the first level holds the menu back longer for its demonstration
  Load();
  // This tap comes 0.2 s after the load, inside the guard; the next one comes at about 0.7 s, past
  // it.
  Seconds(0.2);
  Tap(wg().TTSButtonStandart);
  EXPECT_EQ(wg().state, GameState::Menu);
  EXPECT_TRUE(Shown(wg().panelMenu));

  Seconds(0.5);
  Tap(wg().TTSButtonStandart);
  EXPECT_EQ(wg().state, GameState::Game);
  EXPECT_FALSE(Shown(wg().panelMenu));
  EXPECT_TRUE(Shown(wg().panels[0]));
}

TEST_F(WorldGeneration, SavedProgressAndCohortShapeTheLoad) {
  struct Case {
    const char* name;
    int savedLevel;
    const char* cohort;
    int expectLevel;       // levelIDText after creation
    int expectSavedLevel;  // "level_id_text" after creation
    float expectTimeScale;
  };
  const Case cases[] = {
      {"second tutorial level", 1, nullptr, 1, 1, 1.0f},
      {"simplified start skips it", 1, "Simplified_Start", 2, 2, 1.0f},
      {"simplified start leaves later levels", 4, "Simplified_Start", 4, 4, 1.0f},
      {"all speed runs at 1.2", 3, "AllSpeed", 3, 3, 1.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest has already run SetUp once before the body, so each row tears that down first.
    // The set-up of the last row is left to the framework's own TearDown.
    TearDown();
    // Cleared for each row, or a row without a cohort would inherit the one set by the row before
    // it.
    publisherSettings = {};
    if (c.cohort) publisherSettings.cohortName = c.cohort;
    SetUp();
    // Must be written before Load, because the controller settles its level while the scene is
    // being created.
    SavedKeys::LevelIdText.Write(c.savedLevel);
    Load();
    EXPECT_EQ(wg().levelIDText, c.expectLevel);
    EXPECT_EQ(SavedKeys::LevelIdText.Read(), c.expectSavedLevel);
    // Saved index 4 gives "LEVEL 5". The second row starts at 1, is moved on to 2 and so reads
    // "LEVEL 3".
    EXPECT_EQ(TextOf(wg().passedLevelText), "LEVEL " + std::to_string(c.expectLevel + 1));
    EXPECT_FLOAT_EQ(Time::timeScale, c.expectTimeScale);
    EXPECT_FLOAT_EQ(wg().currentTimeScale, c.expectTimeScale);
    // The hints belong to indices 0 and 1 only: the first row keeps them, while the second, moved
    // from 1 to 2, has them off.
    EXPECT_EQ(wg().tutorialControlls->activeSelf(), c.expectLevel < 2);
  }
}

TEST_F(WorldGeneration, TimeScaleOperationsRestoreNormalSpeed) {
  Load();
  wg().SetTimeScale(0.5f);
  EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
  // Written straight to the engine, past SetTimeScale, so the controller still remembers 0.5.
  // UpdateTimeGame must bring back that 0.5, not 1.0, and raise the fixed step from 0.002 to 0.02
  // again.
  Time::timeScale = 0.1f;  // a launch slow-down
  Time::fixedDeltaTime = 0.002f;
  wg().UpdateTimeGame();
  EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
}

TEST_F(WorldGeneration, PanelGroupsShowOneAdditionalPanelAtATime) {
  Load();
  ::WorldGeneration& w = wg();
  // -1 stands for no open panel in the group.
  EXPECT_EQ(w.GetIDActivePanel(Panel::Additional), -1);
  w.ShowPanel(1, Panel::Additional);
  EXPECT_TRUE(w.additionalPanels[1]->activeSelf());
  // Opening panel 0 must close panel 1 without a HidePanel call in between.
  w.ShowPanel(0, Panel::Additional);
  EXPECT_TRUE(w.additionalPanels[0]->activeSelf());
  EXPECT_FALSE(w.additionalPanels[1]->activeSelf());
  EXPECT_EQ(w.GetIDActivePanel(Panel::Additional), 0);
  w.HidePanel(Panel::Additional);
  EXPECT_FALSE(w.additionalPanels[0]->activeSelf());
  EXPECT_EQ(w.IDActiveAdditionalPanel, -1);
  w.ShowPanel(7, Panel::Additional);  // out of range: nothing
  EXPECT_EQ(w.GetIDActivePanel(Panel::Additional), -1);
}

TEST_F(WorldGeneration, ClaimReloadsIntoTheMenuOfTheNextLevel) {
  Load();
  StartRun();
  wg().LevelPassed(2, Color::White());
  Seconds(1.2);
  // Counted from here, so the check sees only the reload that the claim button causes.
  const int before = reloads;
  Tap(wg().passedButtonsClaim[0]);
  EXPECT_EQ(reloads, before + 1);
  Frame();
  EXPECT_EQ(wg().state, GameState::Menu);
  EXPECT_EQ(TextOf(wg().passedLevelText), "LEVEL 2");
  // Exactly one must be left after the reload: neither lost with the old scene nor doubled by the
  // new one.
  EXPECT_EQ(scene->FindObjectsOfType<ABTests>(true).size(), 1u);
  EXPECT_EQ(ads->interstitialRequests(), 1);
  // The next attempt is guarded again.
  Tap(wg().TTSButtonStandart);
  EXPECT_EQ(wg().state, GameState::Menu);
}

// The level template in use comes from "level_id", clamped into the list.
class LevelChoice : public ::testing::TestWithParam<std::pair<int, const char*>> {};

TEST_P(LevelChoice, SavedIndexIsClampedIntoTheList) {
  Log::SetQuiet(true);
  PlayerPrefs::SetBackend(MakeMemoryStore());
  // Stored before the controller exists, since the index is read while the controller starts up.
  SavedKeys::LevelId.Write(GetParam().first);
  Scene scene;
  ::WorldGeneration* w = nullptr;
  {
    // The templates are added after the component but inside this scope, and the chosen level is
    // checked only once the scope has closed.
    Scene::CreationScope scope(scene);
    w = scene.CreateObject("WorldGeneration")->AddComponent<::WorldGeneration>();
    for (const char* name : {"A", "B", "C"})
      w->levels.push_back([name](Scene& s) {
        // Each template names its object after itself, so the name of the current level tells
        // which entry was picked.
        GameObject* obj = s.CreateObject(name);
        obj->AddComponent<Level>();
        return obj;
      });
  }
  ASSERT_NE(w->currentLevel, nullptr);
  EXPECT_EQ(w->currentLevel->gameObject()->name, GetParam().second);
  EXPECT_EQ(w->currentLevel->transform()->parent(), w->transform());
}

// Three templates give indices 0 to 2: 0 and 2 are the ends and stay as they are, 9 comes down to
// 2 ("C") and -3 goes up to 0 ("A").
INSTANTIATE_TEST_SUITE_P(WorldGeneration, LevelChoice,
                         ::testing::Values(std::make_pair(0, "A"), std::make_pair(2, "C"), std::make_pair(9, "C"),
                                           std::make_pair(-3, "A")));

// With no template to pick, the current level stays null, yet the controller must still become the
// shared instance.
TEST_F(WorldGeneration, EmptyLevelListIsReportedNotACrash) {
  Scene empty;
  ::WorldGeneration* w = empty.CreateObject("WorldGeneration")->AddComponent<::WorldGeneration>();
  EXPECT_EQ(w->currentLevel, nullptr);
  EXPECT_EQ(::WorldGeneration::instance, w);
}

}  // namespace
