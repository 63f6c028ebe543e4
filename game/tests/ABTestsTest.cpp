// The cohort holder: which cohort a player gets, what is saved, and that one
// holder survives scene loads.
#include <gtest/gtest.h>

#include "game/tests/GameFlowFixture.h"

namespace {

// The suite carries the holder's name; inside it, ::ABTests is the class.
using ABTests = GameFlowFixture;

// Each row runs in its own fresh load. The saved number changes in one row only, where a known
// name arrives outside test mode (0 becomes 2). Elsewhere the number stays, even when the player
// gets the base cohort or the number is out of range.
TEST_F(ABTests, CohortChoice) {
  struct Case {
    const char* name;
    int testMode;           // "OnBetaAB"
    int saved;              // "idCahort_test" before the load
    const char* sdkName;    // the publisher's cohort name, or none
    Cahort expect;
    int expectSaved;
  };
  const Case cases[] = {
      {"no name plays the base cohort", 0, 3, nullptr, Cahort::BASE, 3},
      {"the control group is the base cohort", 0, 4, "Control 1", Cahort::BASE, 4},
      {"a named cohort is taken and saved", 0, 0, "AllSpeed", Cahort::AllSpeed, 2},
      {"names match exactly", 0, 5, "allspeed", Cahort::JumpWithDirection, 5},
      {"an unknown name keeps the saved number", 0, 8, "Beta 2", Cahort::CollectValue, 8},
      {"test mode takes the saved number", 1, 7, "AllSpeed", Cahort::Revive, 7},
      {"a damaged saved number plays the base cohort", 1, 42, nullptr, Cahort::BASE, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters: SetUp hands the settings to the publisher service and installs an empty
    // store, so settings go before it, and saved keys after it but before Load.
    TearDown();
    publisherSettings = {};
    if (c.sdkName) publisherSettings.cohortName = c.sdkName;
    SetUp();
    SavedKeys::OnBetaAB.Write(c.testMode);
    SavedKeys::IdCahortTest.Write(c.saved);
    Load();
    ASSERT_NE(::ABTests::ABManager, nullptr);
    EXPECT_EQ(::ABTests::ABManager->cahort, c.expect);
    EXPECT_EQ(::ABTests::ABManager->onBeta, c.testMode != 0);
    EXPECT_EQ(SavedKeys::IdCahortTest.Read(), c.expectSaved);
  }
}

TEST_F(ABTests, OneHolderSurvivesReloadsAndDecidesAgain) {
  publisherSettings.cohortName = "AllSpeed";
  // The framework has already run SetUp with the default settings, so the services are rebuilt to
  // pick up the name.
  TearDown();
  SetUp();
  Load();
  ::ABTests* first = ::ABTests::ABManager;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->cahort, Cahort::AllSpeed);

  // The publisher's configuration changes between two attempts.
  ads->settings().cohortName = "Revive";
  // This only requests the reload; the frames below carry it out.
  scene->RequestReload();
  Frame();
  Frame();
  // A reload runs the scene builder again, so a second holder would show up in this count if the
  // new one were kept.
  const auto holders = scene->FindObjectsOfType<::ABTests>(true);
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_EQ(holders[0], first);
  EXPECT_EQ(::ABTests::ABManager, first);
  EXPECT_EQ(first->cahort, Cahort::Revive);
  EXPECT_EQ(SavedKeys::IdCahortTest.Read(), 7);
  EXPECT_EQ(scene->Find("ABTests")->tag, "ABTESTS");
}

// Saved numbers and publisher names must describe the same cohort, so each number is turned into
// its name and back.
TEST(Cahort, NamesRoundTrip) {
  for (int i = 0; i < kCahortCount; ++i) {
    Cahort c;
    // A fatal check, because c has no value to compare if the name is not found.
    ASSERT_TRUE(CahortFromName(CahortName(static_cast<Cahort>(i)), c));
    EXPECT_EQ(static_cast<int>(c), i);
  }
  EXPECT_STREQ(CahortName(Cahort::Simplified_Start), "Simplified_Start");
  Cahort unused;
  EXPECT_FALSE(CahortFromName("Control 1", unused));
  EXPECT_FALSE(CahortFromName(nullptr, unused));
}

}  // namespace

namespace {
// The limit is a squared speed of 0.5, about 0.707 units per second. A speed of 0.7 gives 49 and
// rests; (0.5, 0.5, 0) gives exactly 50 and still rests; 0.71 gives 50.41 and moves. Falling
// counts like any other motion.
TEST(GameTypes, AtRestIsSquaredSpeedTimesHundredAtMostFifty) {
  struct Case {
    Vector3 v;
    bool atRest;
  };
  for (const Case& c : {Case{{0, 0, 0}, true}, Case{{0.7f, 0, 0}, true}, Case{{0.5f, 0.5f, 0}, true},
                        Case{{0, 0, 0.71f}, false}, Case{{0.5f, 0.5f, 0.1f}, false}, Case{{0, -3, 0}, false}})
    EXPECT_EQ(IsAtRest(c.v), c.atRest) << c.v.x << "," << c.v.y << "," << c.v.z;
}
}  // namespace
