// data/tuning.json names every value the game reads: the game scene of each
// cohort, built on the two tutorial levels and a later one with the
// developer tools on, asks the tuning for nothing the shipped file leaves out.
// (A value missing from the file still plays, on the code's own default, but
// then nobody tuning the game can see that it exists.)
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Tuning.h"
#include "game/GameTypes.h"
#include "game/tests/GameFlowFixture.h"

namespace {

class ShippedTuning : public GameFlowFixture, public ::testing::WithParamInterface<int> {
 public:
  ShippedTuning() { publisherSettings.cohortName = CahortName(static_cast<Cahort>(GetParam())); }
  void SetUp() override {
    GameFlowFixture::SetUp();
    ABTests::developerBuild = true;
    ads->settings().adsAvailable = false;  // nothing to buy holds the upgrade tutorial's start tap
    Tuning::Get().Clear();
    Tuning::unshippedPaths = &unshipped;
  }
  void TearDown() override {
    Tuning::unshippedPaths = nullptr;
    ABTests::developerBuild = false;
    GameFlowFixture::TearDown();
  }
  std::set<std::string> unshipped;
};

TEST_P(ShippedTuning, TheGameReadsNoValueTheShippedFileLeavesOut) {
  for (int level : {0, 1, 2, 5}) {
    SCOPED_TRACE("level " + std::to_string(level));
    SavedKeys::LevelIdText.Write(level);
    Load();
    ASSERT_EQ(ABTests::ABManager->cahort, static_cast<Cahort>(GetParam()));
    StartRun();
    Seconds(1);
  }
  std::string missing;
  for (const std::string& path : unshipped) missing += "\n  " + path;
  EXPECT_TRUE(unshipped.empty()) << "read by the game but not in data/tuning.json:" << missing;
}

INSTANTIATE_TEST_SUITE_P(EveryCohort, ShippedTuning, ::testing::Range(0, kCahortCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(CahortName(static_cast<Cahort>(info.param)));
                         });

}  // namespace
