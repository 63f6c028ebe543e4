// Flight money, the wallet, pop-ups and the double reward, through the real
// game scene.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "flight/ControllerFly.h"
#include "game/UIAnimation.h"
#include "game/tests/GameFlowFixture.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"

namespace {

using Currency = GameFlowFixture;

// The figure is on the pop-up's first child, so the pop-up must have one: front() on an empty list
// is undefined.
Text* PopUpText(GameObject* popUp) {
  return popUp->transform.children().front()->gameObject()->GetComponent<Text>();
}

// Follows one payment through the running total, the figure on screen and the pop-up, then a
// payment that changes only the total.
TEST_F(Currency, FlightMoneyShowsOneDecimalAndPopsUp) {
  Load();
  StartRun();
  const size_t before = scene->objectCount();
  wg().AddMoney(1.0f);
  EXPECT_FLOAT_EQ(wg().countMoneyLocal, 1.0f);
  EXPECT_EQ(TextOf(wg().moneyGameText), "1.0");
  EXPECT_TRUE(wg().showAddMoney->playing());
  EXPECT_GT(scene->objectCount(), before);
  GameObject* pop = scene->Find("AddMoney");
  ASSERT_NE(pop, nullptr);
  EXPECT_TRUE(Shown(pop));
  EXPECT_EQ(TextOf(PopUpText(pop)), "+1.0");
  wg().AddMoneyWithoutUI(0.25f);
  EXPECT_EQ(TextOf(wg().moneyGameText), "1.2");  // 1.25 shown with one decimal
  Seconds(1.0);
  EXPECT_FALSE(Shown(pop)) << "a pop-up hides after rising";
}

TEST_F(Currency, ALongFlightRecyclesPopUpsInsteadOfPilingThemUp) {
  Load();
  StartRun();
  wg().AddMoney(0.5f);
  // Counted after the first pop-up exists, so the bound below measures only what later payments
  // add.
  const size_t withOne = scene->objectCount();
  for (int i = 0; i < 500; ++i) wg().AddMoney(0.5f);
  // Allows two objects, the pop-up and its text child, for each place in the pool; 500 payments
  // without recycling would keep adding objects.
  EXPECT_LE(scene->objectCount(), withOne + 2 * static_cast<size_t>(wg().popUpPoolSize));
  // 501 payments of 0.5 make 250.5, which a float holds exactly.
  EXPECT_FLOAT_EQ(wg().countMoneyLocal, 250.5f);
}

// Pays at a fixed rate under several frame rates and reads the pop-ups off the canvas after each
// frame. It checks that their figures add up to the money paid, that no two overlap and that
// payments are merged.
TEST_F(Currency, FlightPopUpsMergeAddUpToTheMoneyPaidAndNeverOverlap) {
  struct Case {
    const char* name;
    double frameA, frameB;  // frame times, alternating
  };
  const Case cases[] = {
      {"60 fps", 1.0 / 60, 1.0 / 60},
      {"30 fps", 1.0 / 30, 1.0 / 30},
      {"120 fps", 1.0 / 120, 1.0 / 120},
      {"uneven frames", 1.0 / 35, 1.0 / 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework runs these once per test, so each case rebuilds the fixture by hand to
    // start from a fresh scene and fresh saves.
    TearDown();
    SetUp();
    SavedKeys::LevelIdText.Write(3);  // past the tutorials, whose prompts slow the world
    Load();
    StartRun();
    wg().controller->SetEnabled(false);  // the test pays, not the flight
    std::map<const GameObject*, float> lastY;  // pop-ups seen rising last frame
    int shownTenths = 0;
    int popUps = 0;
    // Runs once after each frame; it compares the pop-ups with those of the frame before to find
    // the ones that have just started.
    auto look = [&] {
      std::map<const GameObject*, float> now;
      std::vector<const RectTransform*> visible;
      for (const Transform* t : wg().canvas->transform.children()) {
        const GameObject* pop = t->gameObject();
        if (pop->name != "AddMoney" || !Shown(pop)) continue;
        const RectTransform* rt = RectTransform::Of(pop);
        const float y = rt->anchoredPosition.y;
        const auto seen = lastY.find(pop);
        // Pop-up objects are reused, so a known pointer can carry a new figure. They only rise, so
        // a height below last frame's means a restart.
        if (seen == lastY.end() || y < seen->second) {  // a pop-up (re)started since the last frame
          ++popUps;
          // Counted in whole tenths to keep the sum free of float error: "+4.6" adds 46.
          shownTenths += static_cast<int>(std::lround(std::stod(TextOf(PopUpText(const_cast<GameObject*>(pop)))) * 10));
        }
        now[pop] = y;
        // A pop-up that has almost faded out may be passed by another, so it is left out of the
        // overlap check.
        if (pop->GetComponent<CanvasGroup>()->alpha > 0.02f) visible.push_back(rt);
      }
      // Compares each pair once. A failed assertion leaves only the lambda; the frame loop goes
      // on.
      for (size_t i = 0; i < visible.size(); ++i)
        for (size_t j = i + 1; j < visible.size(); ++j)
          ASSERT_GE(std::abs(visible[i]->anchoredPosition.y - visible[j]->anchoredPosition.y), 48.0f)
              << "two pop-ups overlap";
      // Replacing the map forgets pop-ups that are now hidden, so one that comes back counts as
      // new.
      lastY = std::move(now);
    };
    // 0.37 a physics step (50 a second) for four seconds, paid as the steps fall in the frames.
    double sincePayment = 0, played = 0;
    for (int frame = 0; played < 4.0; ++frame) {
      const double dt = frame % 2 ? c.frameB : c.frameA;
      // Carries the unpaid time over to the next frame. At 30 fps the first frame of 0.033 s pays
      // one step and keeps 0.013; the second has 0.047 and pays two.
      for (sincePayment += dt; sincePayment >= 0.02; sincePayment -= 0.02) wg().AddMoney(0.37f);
      Frame(dt);
      played += dt;
      look();
    }
    for (int frame = 0; frame < 90; ++frame) {  // the last interval's pop-up and every rise end
      Frame();
      look();
    }
    // A quarter second pays about 4.6, which seldom falls on a whole tenth, so the sums match only
    // if the rounding remainder of one pop-up reaches a later one.
    EXPECT_EQ(shownTenths, std::lround(wg().countMoneyLocal * 10)) << "the pop-ups add up to the money paid";
    EXPECT_EQ(shownTenths, std::lround(std::stod(TextOf(wg().moneyGameText)) * 10));
    // Four seconds at one pop-up each quarter second make 16; the bounds leave two either way.
    EXPECT_GE(popUps, 14) << "a pop-up each quarter second";
    EXPECT_LE(popUps, 18) << "merged, not one per payment";
  }
}

// Both ways of changing the wallet must agree in memory, in the save and in the menu text, and
// only AddMoneyGlobal may raise a pop-up.
TEST_F(Currency, WalletChangesAreTruncatedClampedSavedAndShown) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* name;
    int32_t start;
    float count;
    bool withPopUp;  // AddMoneyGlobal, else UpdateDiamant
    int32_t expect;
  };
  const Case cases[] = {
      {"spending more than the wallet leaves 0", 300, -500, true, 0},
      {"fractions are dropped", 10, 2.9f, true, 12},
      {"a purchase", 120, -100, false, 20},
      {"a credit that would wrap saturates", kMax - 5, 100, true, kMax},
      {"an absurd credit saturates", 7, 1e12f, false, kMax},
      {"an absurd debit stops at 0", 7, -1e12f, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SavedKeys::DiamantCount.Write(c.start);
    Load();
    if (c.withPopUp)
      wg().AddMoneyGlobal(c.count);
    else
      wg().UpdateDiamant(c.count);
    EXPECT_EQ(wg().countDiamant, c.expect);
    EXPECT_EQ(SavedKeys::DiamantCount.Read(), c.expect);
    EXPECT_EQ(TextOf(wg().menuDiamantText), std::to_string(c.expect));
    GameObject* pop = scene->Find("AddMoney");
    EXPECT_EQ(pop != nullptr, c.withPopUp);
    // Only the wallet drops the fraction: 10 + 2.9 is stored as 12 while the pop-up still reads
    // +2.9.
    if (pop && c.count == 2.9f) { EXPECT_EQ(TextOf(PopUpText(pop)), "+2.9"); }
  }
}

// The helper keeps to the integer range but does not stop at 0, so a debit can leave it negative;
// a NaN amount changes nothing.
TEST_F(Currency, SaturatingCreditNeverWraps) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(::WorldGeneration::SaturatingCredit(kMax, 1.0), kMax);
  EXPECT_EQ(::WorldGeneration::SaturatingCredit(kMax - 1, 0.99), kMax - 1);
  EXPECT_EQ(::WorldGeneration::SaturatingCredit(kMin, -5.0), kMin);
  EXPECT_EQ(::WorldGeneration::SaturatingCredit(5, -7.9), -2);  // toward zero: -7
  EXPECT_EQ(::WorldGeneration::SaturatingCredit(0, std::numeric_limits<double>::quiet_NaN()), 0);
}

// The first credit is ignored while the developer menu flag is off; the same call pays 50 once it
// is on.
TEST_F(Currency, DeveloperCreditOnlyWithDeveloperTools) {
  Load();
  wg().AddMoneyGlobalEditor(50);
  EXPECT_EQ(wg().countDiamant, 0);
  ::ABTests::ABManager->onEnableDevMenu = true;
  wg().AddMoneyGlobalEditor(50);
  EXPECT_EQ(wg().countDiamant, 50);
}

// The double reward, from either panel, with the video watched or closed early.
struct DoubleRewardCase {
  const char* name;
  bool passed;
  // The multiplier handed to LevelPassed; a lost run does not use it.
  int hole;
  float flightMoney;
  bool watched;
  // The credit drops the fraction: 10.5 x 3 = 31.5 gives 31, and a loss of 7.9 gives 7.
  int32_t afterOutcome;  // wallet after the outcome credited the run
  // The second credit is truncated on its own, so 31 + 31 makes 62, not 63.
  int32_t afterDouble;   // wallet once the double reward is over
  // The figure doubles the untruncated reward, so it can read one more than the wallet gained: 2 x
  // 31.5 = 63, and 2 x 7.9 = 15.8 shows as 15. Skipped cases return before it is read.
  const char* figure;    // the counting figure at its end
};

class CurrencyDoubleReward : public GameFlowFixture, public ::testing::WithParamInterface<DoubleRewardCase> {
 protected:
  void SetUp() override {
    // Set ahead of the base SetUp, so the setting is in place when the fixture is built.
    publisherSettings.rewardedCompletesWhenUntouched = GetParam().watched;
    GameFlowFixture::SetUp();
  }
};

// Ends a run, lets its own credit settle, then takes the video offer. A skipped video must leave
// the wallet and the buttons as they were; a watched one pays again, counts up and reloads the
// scene.
TEST_P(CurrencyDoubleReward, CreditsTheRewardAgainAndCountsToTwiceIt) {
  const DoubleRewardCase& c = GetParam();
  Load();
  StartRun();
  wg().countMoneyLocal = c.flightMoney;
  if (c.passed)
    wg().LevelPassed(c.hole, Color::White());
  else
    wg().GameOver();
  Seconds(4.0);  // the outcome's own count-up is over
  ASSERT_EQ(wg().countDiamant, c.afterOutcome);
  Text* figure = c.passed ? wg().textCashAddPassed : wg().textAddCashLose;
  GameObject* x2 = c.passed ? wg().buttonsX2[0] : wg().xTwoButton;
  ASSERT_TRUE(Shown(x2));

  const int reloadsBefore = reloads;
  Tap(x2);
  EXPECT_EQ(ads->overlay().kind, AdKind::RewardedVideo);
  WatchAdToTheEnd();
  if (!c.watched) {
    Seconds(3.0);
    EXPECT_EQ(wg().countDiamant, c.afterOutcome);
    EXPECT_EQ(SavedKeys::DiamantCount.Read(), c.afterOutcome);
    EXPECT_EQ(reloads, reloadsBefore);
    if (c.passed) { EXPECT_TRUE(Shown(wg().passedButtonsClaim[0])); }
    EXPECT_TRUE(Shown(x2)) << "the offer stays";
    return;
  }
  // The second credit is saved as soon as the video ends, before the figure has counted up.
  EXPECT_EQ(SavedKeys::DiamantCount.Read(), c.afterDouble);
  if (c.passed) { EXPECT_FALSE(Shown(wg().passedButtonsClaim[0])); }
  std::string last;
  ASSERT_TRUE(RunUntil([&] {
    // The reload is tested before the text is read, because the figure belongs to the scene that
    // the reload replaces.
    if (reloads != reloadsBefore) return true;
    last = TextOf(figure);
    return false;
  }));
  EXPECT_EQ(last, c.figure);
  EXPECT_EQ(ads->interstitialRequests(), 0) << "the double reward leaves with no interstitial";
  EXPECT_EQ(wg().state, GameState::Menu);
  EXPECT_EQ(TextOf(wg().menuDiamantText), std::to_string(c.afterDouble));
}

INSTANTIATE_TEST_SUITE_P(
    Currency, CurrencyDoubleReward,
    ::testing::Values(DoubleRewardCase{"passed", true, 3, 10.5f, true, 31, 62, "+63"},
                      DoubleRewardCase{"lost", false, 1, 7.9f, true, 7, 14, "+15"},
                      DoubleRewardCase{"passedSkipped", true, 3, 10.5f, false, 31, 31, ""},
                      DoubleRewardCase{"lostSkipped", false, 1, 7.9f, false, 7, 7, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Closes the video by hand one second in; the player must be left on the passed panel with both
// buttons and an unchanged wallet.
TEST_F(Currency, ClosingTheVideoWithItsCloseButtonBeforeTheEndPaysNothing) {
  Load();
  StartRun();
  wg().countMoneyLocal = 10.0f;
  wg().LevelPassed(2, Color::White());
  Seconds(3.5);
  const int32_t paid = wg().countDiamant;
  Tap(wg().buttonsX2[0]);
  Frame();
  GameObject* close = scene->Find("Close");
  ASSERT_TRUE(Shown(close)) << "the overlay is up with its close button";
  Seconds(1.0);
  Tap(close);
  Seconds(2.0);
  EXPECT_EQ(ads->overlay().kind, AdKind::None);
  EXPECT_EQ(wg().countDiamant, paid);
  EXPECT_TRUE(Shown(wg().passedButtonsClaim[0]));
  EXPECT_TRUE(Shown(wg().buttonsX2[0]));
  EXPECT_EQ(wg().state, GameState::Passed);
}
}  // namespace
