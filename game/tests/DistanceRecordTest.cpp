// The distance record: end-of-run record check and texts, the saved record,
// the record marker and the record line, through the real game scene with
// the flight controller held still.
#include <gtest/gtest.h>

#include "flight/ControllerFly.h"
#include "game/ABTests.h"
#include "game/RecordPlane.h"
#include "game/tests/GameFlowFixture.h"
#include "physics/BoxCollider.h"

namespace {

class DistanceRecord : public GameFlowFixture {
 public:
  /// Loads level number `level` with a saved record, and holds the flight
  /// controller still so the test sets the flight.
  void LoadLevel(int level, float savedRecord = 0, float posY = 10000, float posZ = -100) {
    // This number decides whether the record counts at all: SetRecord skips levels below 2.
    SavedKeys::LevelIdText.Write(level);
    // A record of 0 writes none of the three keys, so the level loads without a saved record or
    // marker position.
    if (savedRecord > 0) {
      SavedKeys::RecordDistance.Write(savedRecord);
      SavedKeys::RecordPosY.Write(posY);
      SavedKeys::RecordPosZ.Write(posZ);
    }
    Load();
    // Fetched again on each load, since the controller belongs to the loaded scene.
    fly = wg().controller;
    ASSERT_NE(fly, nullptr);
    fly->SetEnabled(false);
  }
  /// Ends a run of raw length `distance` at `end` (a loss: the sequence's first step writes the texts).
  void EndRun(float distance, Vector3 end) {
    fly->distanceFly = distance;
    fly->transform()->SetPosition(end);
    // GameOver ignores a call in any other state, so the run is put in play without a real start.
    wg().state = GameState::Game;
    wg().GameOver();
  }
  // Uses the controller's conversion and drops the fraction, to match the whole metres on screen.
  std::string Metres(float raw) const {
    return std::to_string(static_cast<int>(fly->GetDistance(raw))) + "m";
  }
  ControllerFly* fly = nullptr;
};

// Both levels below 2 are tried. A flight of 500 would beat the saved 80, but SetRecord returns
// before it compares or writes a figure.
TEST_F(DistanceRecord, TutorialLevelsNeitherShowNorChangeIt) {
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    TearDown();
    SetUp();
    LoadLevel(level, 80.0f);
    EXPECT_EQ(TextOf(wg().menuRecordText), "0m") << "not loaded on the tutorial levels";
    EXPECT_FALSE(wg().recordPlane->onEnableRecord);
    const std::string before = TextOf(wg().loseRecordText);
    EndRun(500.0f, {0, 3, 400});
    EXPECT_FLOAT_EQ(SavedKeys::RecordDistance.Read(), 80.0f);
    EXPECT_EQ(TextOf(wg().loseRecordText), before);
    EXPECT_FALSE(Shown(wg().newRecordLose));
    EXPECT_FALSE(Shown(wg().loseYourRecordText));
  }
}

TEST_F(DistanceRecord, RunsAtOrBeyondTheRecordBecomeTheRecord) {
  struct Case {
    const char* name;
    float flight;
    bool isRecord;
  };
  for (const Case& c : {Case{"longer", 150.0f, true}, Case{"a tie", 100.0f, true}, Case{"shorter", 99.9f, false}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // The old marker position differs from the end point below, so a shorter run can be seen to
    // leave it alone.
    LoadLevel(3, 100.0f, 7.0f, 250.0f);
    EXPECT_EQ(TextOf(wg().menuRecordText), Metres(100.0f));
    EndRun(c.flight, {4, 2.5f, 330});
    EXPECT_EQ(TextOf(wg().loseRecordText), Metres(c.flight));
    // The panel names the record loaded with the level, even when this run has just beaten it.
    EXPECT_EQ(TextOf(wg().loseYourRecordText), "YOUR RECORD \n" + Metres(100.0f));
    EXPECT_FLOAT_EQ(wg().recordDistance, 100.0f) << "the new record shows from the next load";
    Frame();
    EXPECT_EQ(Shown(wg().newRecordLose), c.isRecord);
    EXPECT_EQ(Shown(wg().loseYourRecordText), !c.isRecord);
    EXPECT_FLOAT_EQ(SavedKeys::RecordDistance.Read(), c.isRecord ? c.flight : 100.0f);
    // The marker is saved 0.2 below the end point: 2.5 becomes 2.3.
    EXPECT_FLOAT_EQ(SavedKeys::RecordPosY.Read(), c.isRecord ? 2.3f : 7.0f);
    EXPECT_FLOAT_EQ(SavedKeys::RecordPosZ.Read(), c.isRecord ? 330.0f : 250.0f);
  }
}

// The loaded record stays 100 for the whole load, so the second attempt's 200 would beat it.
// SetRecord compares with the larger of the loaded and the saved record, here 300, and so keeps
// the first attempt's distance and marker.
TEST_F(DistanceRecord, ARevivedRunShorterThanItsFirstAttemptLeavesTheRecordItSet) {
  LoadLevel(3, 100.0f);
  // In this cohort the first loss offers the revive and holds the run's money back.
  ABTests::ABManager->cahort = Cahort::Revive;
  EndRun(300.0f, {0, 2, 300});  // the first attempt sets a record
  EXPECT_FLOAT_EQ(SavedKeys::RecordDistance.Read(), 300.0f);
  wg().Revive();
  ASSERT_EQ(wg().state, GameState::Game);
  EndRun(200.0f, {0, 2, 200});  // the revived attempt ends shorter
  Frame();
  EXPECT_FLOAT_EQ(SavedKeys::RecordDistance.Read(), 300.0f) << "the saved record never goes down";
  EXPECT_FLOAT_EQ(SavedKeys::RecordPosZ.Read(), 300.0f);
  EXPECT_FALSE(Shown(wg().newRecordLose));
}

// Brings the record label and the flight's money figure on screen first, then checks that either
// end panel hides them.
TEST_F(DistanceRecord, OnlyThePanelsFiguresShowUnderAnEndPanel) {
  struct Case {
    const char* name;
    bool passed;
  };
  for (const Case& c : {Case{"lost", false}, Case{"passed", true}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    LoadLevel(3);
    GameObject* slab = scene->CreateObject("Slab");
    // The slab is 2 high and centred at -1, so its top lies at height 0, well within the ray's
    // reach from 10.
    slab->transform.SetLocalPosition({5000, -1, 0});
    slab->AddComponent<BoxCollider>()->SetSize({40, 2, 40});
    Frame();
    StartRun();
    fly->transform()->SetPosition({5000, 10, 0});
    wg().UpdateRecordLine(*fly->transform(), 150.0f);
    ASSERT_TRUE(wg().recordTextParent->activeInHierarchy());
    ASSERT_TRUE(wg().moneyGameText->gameObject()->activeInHierarchy());
    if (c.passed)
      wg().LevelPassed(5, Color::White());
    else
      wg().GameOver();
    Seconds(2.5);
    // Panel 0 belongs to a passed level and panel 1 to a lost one.
    ASSERT_TRUE(Shown(wg().additionalPanels[c.passed ? 0 : 1]));
    EXPECT_FALSE(wg().recordTextParent->activeInHierarchy());
    EXPECT_FALSE(wg().moneyGameText->gameObject()->activeInHierarchy()) << "one money figure: the panel's";
    EXPECT_FALSE(wg().recordPlane->text->gameObject()->activeSelf()) << "nor the record marker's label";
    if (!c.passed) {
      wg().Revive();
      EXPECT_TRUE(wg().moneyGameText->gameObject()->activeInHierarchy()) << "the revived flight counts again";
    }
  }
}

// The limit itself is excluded: 50 places no marker, 50.01 does.
TEST_F(DistanceRecord, TheMarkerNeedsARecordAboveFifty) {
  struct Case {
    float record;
    bool placed;
  };
  for (const Case& c : {Case{50.0f, false}, Case{50.01f, true}, Case{50.5f, true}}) {
    SCOPED_TRACE(c.record);
    TearDown();
    SetUp();
    LoadLevel(2, c.record, 6.0f, 420.0f);
    RecordPlane* marker = wg().recordPlane;
    EXPECT_EQ(marker->onEnableRecord, c.placed);
    if (c.placed) {
      EXPECT_FLOAT_EQ(marker->transform()->position().y, 6.0f);
      EXPECT_FLOAT_EQ(marker->transform()->position().z, 420.0f);
    }
    EXPECT_FALSE(Shown(marker->plane)) << "hidden until the character comes near";
  }
}

TEST_F(DistanceRecord, TheMarkerAppearsNearTheCharacterInPlayAndKeepsItsLabelInBounds) {
  LoadLevel(2, 300.0f, 5.0f, 400.0f);
  RecordPlane* marker = wg().recordPlane;
  // The character stands where the course puts it; the marker is moved around it.
  const Vector3 c = fly->transform()->position();
  // The 30 units sideways give the marker something to correct, so the check on x below proves
  // that it follows the character.
  auto placeMarker = [&](float ahead) { marker->transform()->SetPosition({c.x + 30, c.y, c.z + ahead}); };

  placeMarker(400);
  wg().state = GameState::Game;
  Frame();
  EXPECT_FALSE(Shown(marker->plane)) << "too far";
  EXPECT_FLOAT_EQ(marker->transform()->position().x, c.x) << "it follows the character sideways";

  // At 100 ahead the marker is near enough, so only the state can be keeping it hidden here.
  wg().state = GameState::Menu;
  placeMarker(100);
  Frame();
  EXPECT_FALSE(Shown(marker->plane)) << "near, but not in play";
  wg().state = GameState::Game;
  Frame();
  EXPECT_TRUE(Shown(marker->plane));

  // The label wants to stand 13 above the character. A range of 20 to 40 above pushes it up to 20,
  // one of 40 to 20 below pulls it down to -20, and a range around it leaves it at 13.
  marker->minAndMaxPosY = {c.y + 20, c.y + 40};
  Frame();
  EXPECT_FLOAT_EQ(marker->text->localPosition.y, c.y + 20);
  marker->minAndMaxPosY = {c.y - 40, c.y - 20};
  Frame();
  EXPECT_FLOAT_EQ(marker->text->localPosition.y, c.y - 20);
  marker->minAndMaxPosY = {c.y - 40, c.y + 40};
  Frame();
  EXPECT_NEAR(marker->text->localPosition.y, c.y + 13, 1e-3f);

  // Farther than the 400 that kept it hidden at first, so only its having been shown can explain
  // that it stays.
  placeMarker(900);
  Frame();
  EXPECT_TRUE(Shown(marker->plane)) << "once shown it stays for the load";
}

// The value is added to the saved record, not put in its place: 120 + 30 gives 150 in the save and
// in the menu.
TEST_F(DistanceRecord, SetDistanceRecordAddsToTheSavedRecord) {
  LoadLevel(4, 120.0f);
  wg().SetDistanceRecord(30.0f);
  EXPECT_FLOAT_EQ(SavedKeys::RecordDistance.Read(), 150.0f);
  EXPECT_EQ(TextOf(wg().menuRecordText), Metres(150.0f));
}

// Moves a probe over a slab whose top is at height 0: at 20 the line shows, at 40 the line and its
// label go, and at 30 the line returns.
TEST_F(DistanceRecord, TheRecordLineFollowsTheGroundWithinReach) {
  LoadLevel(2);
  // A slab of ground far from the course, on a layer the line's ray sees.
  GameObject* slab = scene->CreateObject("Slab");
  slab->transform.SetLocalPosition({5000, -1, 0});
  slab->AddComponent<BoxCollider>()->SetSize({40, 2, 40});
  Frame();
  GameObject* line = wg().recordLine;
  GameObject* probe = scene->CreateObject("Probe");
  probe->transform.SetLocalPosition({5000, 20, 0});
  wg().UpdateRecordLine(probe->transform, 12.34f);
  EXPECT_TRUE(Shown(line));
  EXPECT_TRUE(wg().recordTextParent->activeSelf());
  // The line is lifted 0.1 above the point the ray hits.
  EXPECT_NEAR(line->transform.position().y, 0.1f, 1e-3f);
  EXPECT_EQ(TextOf(wg().recordText), "12.3m");

  probe->transform.SetLocalPosition({5000, 40, 0});  // the ground is out of the ray's 35 units
  wg().UpdateRecordLine(probe->transform, 20.0f);
  EXPECT_FALSE(Shown(line));
  EXPECT_FALSE(wg().recordTextParent->activeSelf());
  probe->transform.SetLocalPosition({5000, 30, 0});
  wg().UpdateRecordLine(probe->transform, 21.0f);
  EXPECT_TRUE(Shown(line));
}

}  // namespace
