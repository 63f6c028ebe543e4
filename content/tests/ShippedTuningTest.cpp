// data/tuning.json names every value the game reads: the game scene of each
// cohort, built on the two tutorial levels and a later one with the
// developer tools on, and the other scenes ask the tuning for nothing the
// shipped file leaves out.
// (A value missing from the file still plays, on the code's own default, but
// then nobody tuning the game can see that it exists.)
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/TestScene.h"
#include "content/characters/CharacterScenes.h"
#include "engine/Tuning.h"
#include "game/GameTypes.h"
#include "game/tests/GameFlowFixture.h"

namespace {

class UnshippedReads : public GameFlowFixture {
 public:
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
  /// What was read that the shipped file leaves out, one path a line.
  std::string Missing() const {
    std::string list;
    for (const std::string& path : unshipped) list += "\n  " + path;
    return list;
  }
  std::set<std::string> unshipped;
};

class ShippedTuning : public UnshippedReads, public ::testing::WithParamInterface<int> {
 public:
  ShippedTuning() { publisherSettings.cohortName = CahortName(static_cast<Cahort>(GetParam())); }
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
  EXPECT_TRUE(unshipped.empty()) << "read by the game but not in data/tuning.json:" << Missing();
}

TEST_F(UnshippedReads, TheOtherScenesReadNoValueTheShippedFileLeavesOut) {
  for (void (*build)(Scene&) : {&BuildTestScene, &BuildRunnerScene, &BuildCharactersScene}) {
    scene = std::make_unique<Scene>();
    loop = std::make_unique<FrameLoop>(*scene);
    loop->physics = physics.get();
    loop->sceneBuilder = build;
    loop->LoadScene();
    Seconds(1);
  }
  EXPECT_TRUE(unshipped.empty()) << "read by a scene but not in data/tuning.json:" << Missing();
}

INSTANTIATE_TEST_SUITE_P(EveryCohort, ShippedTuning, ::testing::Range(0, kCahortCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(CahortName(static_cast<Cahort>(info.param)));
                         });

}  // namespace
