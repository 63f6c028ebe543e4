// The end of a run: passed and lose sequences, the revive cohort, the restart
// buttons and their interstitial requests, through the real game scene.
#include <gtest/gtest.h>

#include "flight/ControllerFly.h"
#include "game/ReviveButtonTimer.h"
#include "game/ReviveGetReady.h"
#include "game/tests/GameFlowFixture.h"
#include "platform/ImGuiSupport.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace {

using LevelOutcome = GameFlowFixture;

/// The figure's last value before `stop` holds, sampled every frame.
std::vector<std::string> Samples(GameFlowFixture& f, Text* figure, double seconds) {
  // The text is read before each frame is run, so the first entry is what was showing at the call,
  // and what the final frame writes is not sampled. Repeats in a row are folded, so a figure that
  // stands still adds one entry: "0", "0", "+3" gives two.
  std::vector<std::string> out;
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (out.empty() || out.back() != figure->text) out.push_back(figure->text);
    f.Frame();
  }
  return out;
}

TEST_F(LevelOutcome, PassingAtHoleFiveWithTwelvePointThree) {
  Load();
  StartRun();
  // The reward is the flight money times the hole's factor with the fraction dropped: 12.3 times 5
  // is 61.5, so the wallet gets 61.
  wg().countMoneyLocal = 12.3f;
  const Color holeColor{0.9f, 0.3f, 0.2f, 1};
  wg().LevelPassed(5, holeColor);
  EXPECT_EQ(wg().state, GameState::Passed) << "the first step runs at once";
  EXPECT_EQ(wg().countDiamant, 0) << "paid after the one-second pause";
  wg().LevelPassed(5, holeColor);  // a second finishing trigger

  // Four seconds cover the one-second pause and the whole count-up. The earlier repeat of
  // LevelPassed must leave no trace: a second payment would show as more than 61 coins, a second
  // Success haptic or a third event.
  const std::vector<std::string> figures = Samples(*this, wg().textCashAddPassed, 4.0);
  EXPECT_EQ(wg().countDiamant, 61);
  EXPECT_EQ(SavedKeys::DiamantCount.Read(), 61);
  // The two level keys move apart here: the pass raises LevelIdText from 0 to 1 and leaves LevelId
  // at 0.
  EXPECT_EQ(SavedKeys::LevelIdText.Read(), 1);
  EXPECT_EQ(SavedKeys::LevelId.Read(), 0);
  EXPECT_FLOAT_EQ(SavedKeys::LosePlayerValue.Read(), 1.0f);
  EXPECT_TRUE(Shown(wg().additionalPanels[0]));
  EXPECT_TRUE(Shown(wg().particlePassed)) << "a passed level gets its celebration";
  EXPECT_FALSE(Shown(wg().additionalPanels[1]));
  EXPECT_EQ(TextOf(wg().levelPassedX), "X5");
  EXPECT_EQ(wg().levelPassedX->color, holeColor);
  ASSERT_FALSE(figures.empty());
  EXPECT_EQ(figures.back(), "+61");
  EXPECT_GT(figures.size(), 5u) << "the reward counts up, it does not jump";
  EXPECT_EQ(haptics->Count(HapticKind::Success), 1);
  EXPECT_GE(haptics->Count(HapticKind::LightImpact), 5);

  const auto& events = ads->events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].event, "game_finished");
  EXPECT_TRUE(events[1].completed);
  EXPECT_FLOAT_EQ(events[1].score, 12.3f);
  // The event names the level that was played, although the saved number has already moved on to
  // 1.
  EXPECT_EQ(events[1].level, "Level 0");
}

TEST_F(LevelOutcome, ALossPaysTheFlightMoneyAndKeepsTheLevel) {
  struct Case {
    float flightMoney;
    int32_t credited;
    const char* figure;
  };
  for (const Case& c : {Case{7.9f, 7, "+7"}, Case{0.0f, 0, "+0"}}) {
    SCOPED_TRACE(c.flightMoney);
    // The test framework has already run SetUp once for this test, so each case first takes that
    // world down and builds a new one with an empty store. The framework's own closing TearDown
    // then matches the last SetUp. Without this, the 7 coins of the first case would still be in
    // the wallet for the second.
    TearDown();
    SetUp();
    Load();
    StartRun();
    wg().countMoneyLocal = c.flightMoney;
    wg().GameOver();
    EXPECT_EQ(wg().state, GameState::Death);
    // The wallet takes the whole part in the same call, 7 of 7.9, while the figure on the panel
    // still reads "0" and catches up over the following frames.
    EXPECT_EQ(wg().countDiamant, c.credited) << "a loss pays at once";
    EXPECT_EQ(TextOf(wg().textAddCashLose), "0");
    const std::vector<std::string> figures = Samples(*this, wg().textAddCashLose, 3.0);
    EXPECT_EQ(figures.front(), "0");
    EXPECT_EQ(figures.back(), c.figure);
    EXPECT_EQ(SavedKeys::DiamantCount.Read(), c.credited);
    EXPECT_EQ(SavedKeys::LevelIdText.Read(), 0);
    // The read above gives 0 whether the key is absent or holds 0, so this one shows that a loss
    // did not write the level at all.
    EXPECT_FALSE(PlayerPrefs::HasKey("level_id_text"));
    EXPECT_TRUE(Shown(wg().additionalPanels[1]));
    EXPECT_TRUE(Shown(wg().xTwoButton));
    EXPECT_FALSE(Shown(wg().reviveButton));
    EXPECT_EQ(haptics->Count(HapticKind::Warning), 1);
    ASSERT_EQ(ads->events().size(), 2u);
    EXPECT_FALSE(ads->events()[1].completed);
    EXPECT_EQ(ads->events()[1].level, "Level 0");
  }
}

TEST_F(LevelOutcome, ClaimAndContinueEachAskForOneInterstitial) {
  for (bool passed : {true, false}) {
    SCOPED_TRACE(passed ? "claim" : "continue");
    TearDown();
    SetUp();
    Load();
    StartRun();
    if (passed)
      wg().LevelPassed(2, Color::White());
    else
      wg().GameOver();
    Seconds(3.0);
    // Load has already counted one scene build, so the tap is judged by the difference and not by
    // the total.
    const int before = reloads;
    GameObject* button = passed ? wg().passedButtonsClaim[0] : scene->Find("Continue");
    Tap(button);
    EXPECT_EQ(reloads, before + 1);
    // Counted after the reload, so a request made by both the button and the fresh menu would show
    // as 2. It is checked again once the ad has closed, for a request that comes late.
    EXPECT_EQ(ads->interstitialRequests(), 1);
    EXPECT_EQ(wg().state, GameState::Menu);
    WatchAdToTheEnd();  // the interstitial plays over the next menu and ends
    EXPECT_EQ(ads->interstitialRequests(), 1);
  }
}

TEST_F(LevelOutcome, PassingLevelFiveShowsLevelSixNext) {
  // The saved number counts from zero and the captions from one. Level 4 is played and reported as
  // "Level 4", the pass saves 5, and the next menu shows 6.
  SavedKeys::LevelIdText.Write(4);
  Load();
  StartRun();
  wg().LevelPassed(3, Color::White());
  // Just past the one-second pause, after which the level is saved and the finish event is sent.
  Seconds(1.1);
  EXPECT_EQ(ads->events().back().level, "Level 4");
  EXPECT_EQ(SavedKeys::LevelIdText.Read(), 5);
  Tap(wg().passedButtonsClaim[0]);
  EXPECT_EQ(TextOf(wg().passedLevelText), "LEVEL 6");
  EXPECT_EQ(TextOf(wg().thisLevelText), "6");
}

TEST_F(LevelOutcome, NoVideoOrAFullNewSkinBoxHidesTheDoubleReward) {
  struct Case {
    const char* name;
    bool ads;
    float newSkin;
    bool x2Shown;
  };
  // Each hidden case has one cause. Without video the skin box is empty, so the box cannot be the
  // reason, and in the last case videos are available but 0.9 plus this level's share fills the
  // box. At 0.5 the same share leaves room and the button stays.
  for (const Case& c : {Case{"video available", true, 0.5f, true}, Case{"no video", false, 0.0f, false},
                        Case{"this level fills the box", true, 0.9f, false}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    // The settings go in between TearDown and SetUp because SetUp hands them to the publisher it
    // creates. Emptying them first keeps one case's choice out of the next.
    publisherSettings = {};
    publisherSettings.adsAvailable = c.ads;
    SetUp();
    // SetUp has just installed an empty store and Load builds the scene that reads it, so a saved
    // value has to be written between the two.
    SavedKeys::CurrentValueNewSkin.Write(c.newSkin);
    Load();
    StartRun();
    wg().LevelPassed(2, Color::White());
    Seconds(1.2);
    EXPECT_EQ(Shown(wg().buttonsX2[0]), c.x2Shown);
    EXPECT_TRUE(Shown(wg().passedButtonsClaim[0]));
  }
}

// The Revive cohort: the lose panel offers one revive; the money is paid once.
class LevelOutcomeRevive : public GameFlowFixture {
 protected:
  // The cohort is set before the base SetUp, which builds the publisher from these settings. Tests
  // that call SetUp again come through here too, so they stay in the cohort, and other settings
  // they changed are left as they are.
  void SetUp() override {
    publisherSettings.cohortName = "Revive";
    GameFlowFixture::SetUp();
  }
};

TEST_F(LevelOutcomeRevive, DecliningPaysOnceAtContinue) {
  Load();
  StartRun();
  wg().countMoneyLocal = 9.6f;
  wg().GameOver();
  // Long enough for a normal loss to have paid and counted up, so an empty wallet here means the
  // payment is held back. The finish event waits with it, which leaves one event so far.
  Seconds(3.0);
  EXPECT_TRUE(Shown(wg().reviveButton));
  EXPECT_FALSE(Shown(wg().xTwoButton));
  EXPECT_EQ(wg().countDiamant, 0) << "nothing is paid while the revive is on offer";
  EXPECT_EQ(ads->events().size(), 1u);
  Tap(scene->Find("Continue"));
  Frame();
  // 9.6 is paid as 9, and the payment must reach the store before the reload, since the new scene
  // takes its wallet from there.
  EXPECT_EQ(SavedKeys::DiamantCount.Read(), 9);
  EXPECT_EQ(wg().countDiamant, 9);  // the next load's wallet
  EXPECT_EQ(ads->interstitialRequests(), 1);
  ASSERT_EQ(ads->events().size(), 4u);  // started, finished (not completed), the interstitial, started again
  EXPECT_FALSE(ads->events()[1].completed);
  EXPECT_EQ(ads->events()[2].event, "interstitial_shown");
}

TEST_F(LevelOutcomeRevive, TheOfferRunsOutOnRealTimeEvenWhenTheGameIsSlowed) {
  Load();
  StartRun();
  wg().countMoneyLocal = 4.2f;
  wg().GameOver();
  Time::timeScale = 0.1f;  // the clock must not follow scaled time
  GameObject* revive = wg().reviveButton;
  const float offer = scene->FindObjectOfType<ReviveButtonTimer>(true)->secondRevive;
  // Frames are stepped in real time, so the two waits add up to the offer plus 0.2 s. At a scale
  // of 0.1 a clock on scaled time would have run through only about a tenth of the offer, and the
  // button would still be there.
  Seconds(offer * 0.5);
  EXPECT_TRUE(Shown(revive));
  Seconds(offer * 0.5 + 0.2);
  EXPECT_FALSE(Shown(revive));
  EXPECT_EQ(wg().countDiamant, 0);
  Tap(scene->Find("Continue"));
  EXPECT_EQ(SavedKeys::DiamantCount.Read(), 4);
}

TEST_F(LevelOutcomeRevive, TheReviveCaptionKeepsClearOfItsIconAndItsClock) {
  ImGuiSupport::Ensure();  // the game's font, for the letters' box
  Load();
  StartRun();
  wg().GameOver();
  Frame();
  ASSERT_TRUE(Shown(wg().reviveButton));
  // Rectangles are read straight after this, so the layout has to be brought up to date first.
  Canvas::ForceUpdateCanvases(scene.get());
  UiRect letters;
  const Text* caption = nullptr;
  // Looks at direct children only and keeps the last one with a text that is not empty.
  for (Transform* child : wg().reviveButton->transform.children())
    if (const Text* t = child->gameObject()->GetComponent<Text>(); t && !t->text.empty()) caption = t;
  ASSERT_NE(caption, nullptr);
  ASSERT_TRUE(caption->LetterRect(letters));
  for (const char* part : {"Video", "Timer"}) {
    const UiRect box = RectTransform::Of(FindBelow(wg().reviveButton, part))->worldRect();
    // An overlap with no width means the boxes are apart or just touch, and touching is accepted.
    EXPECT_LE(letters.Intersect(box).width, 0.0f) << "\"REVIVE\" runs into the " << part;
  }
}

TEST_F(LevelOutcomeRevive, WithoutVideosTheReviveIsHiddenAndContinuePays) {
  TearDown();
  publisherSettings.adsAvailable = false;
  SetUp();
  Load();
  StartRun();
  wg().countMoneyLocal = 3.5f;
  wg().GameOver();
  Frame();
  EXPECT_FALSE(Shown(wg().reviveButton));
  // Both buttons pay for watching a video, so without videos neither may be offered, and Continue
  // is left as the way to the money: 3 of 3.5.
  EXPECT_FALSE(Shown(wg().xTwoButton));
  Seconds(2.5);
  EXPECT_EQ(wg().countDiamant, 0);
  Tap(scene->Find("Continue"));
  EXPECT_EQ(SavedKeys::DiamantCount.Read(), 3);
}

TEST_F(LevelOutcomeRevive, ARevivedRunPaysOnceWithTheMoneyOfBothAttempts) {
  Load();
  StartRun();
  wg().countMoneyLocal = 6.0f;
  wg().GameOver();
  Seconds(1.5);
  // The revive comes through the video: the tap opens it, and the run goes on once the ad has
  // ended with its reward.
  Tap(wg().reviveButton);
  WatchAdToTheEnd();
  EXPECT_EQ(wg().state, GameState::Game);
  EXPECT_TRUE(wg().onRevive);
  EXPECT_FALSE(Shown(wg().additionalPanels[1]));
  EXPECT_FALSE(Shown(wg().noRewardNotice));
  EXPECT_EQ(wg().countDiamant, 0);

  wg().AddMoney(2.0f);  // the second attempt earns on top of the first
  const float both = wg().countMoneyLocal;  // the relaunched flight may have earned more already
  EXPECT_GE(both, 8.0f);
  wg().LevelPassed(3, Color::White());
  Seconds(3.0);
  // The money was read right before LevelPassed with no frame between, so the sum is exact even if
  // the flight earned extra. With just 8.0 it would be 24, and paying the first attempt separately
  // would give more.
  EXPECT_EQ(wg().countDiamant, static_cast<int32_t>(both * 3.0f));
  EXPECT_EQ(SavedKeys::DiamantCount.Read(), wg().countDiamant);

  // A second loss of the same load offers the double reward, not a revive.
  TearDown();
  SetUp();
  Load();
  StartRun();
  wg().countMoneyLocal = 5.5f;
  wg().GameOver();
  Seconds(1.5);
  Tap(wg().reviveButton);
  WatchAdToTheEnd();
  // Read with no frame before the second loss, so this is the very amount that loss has to pay.
  const float afterRevive = wg().countMoneyLocal;
  wg().GameOver();
  EXPECT_EQ(wg().countDiamant, static_cast<int32_t>(afterRevive)) << "paid at once: the revive is used";
  Frame();
  EXPECT_FALSE(Shown(wg().reviveButton));
  EXPECT_TRUE(Shown(wg().xTwoButton));
}

TEST_F(LevelOutcomeRevive, ARevivedRunCountsThreeTwoOneUnderGetReadyBeforeItFliesOn) {
  Load();
  StartRun();
  wg().GameOver();
  Seconds(1.5);
  Tap(wg().reviveButton);
  WatchAdToTheEnd();
  ASSERT_EQ(wg().state, GameState::Game);
  const ReviveGetReady* view = scene->FindObjectOfType<ReviveGetReady>();
  ASSERT_NE(view, nullptr);
  ControllerFly* fly = ControllerFly::controller;
  ASSERT_TRUE(Shown(view->content)) << "the revived run begins with its get-ready";
  EXPECT_FALSE(fly->onControll);
  // Drops the impact that came with the 3, so that the changes to 2 and to 1 are the two left to
  // count.
  haptics->Clear();
  std::vector<std::string> figures;
  int frames = 0;
  // The limit of 300 frames, five seconds, makes a caption that stays up fail the checks below
  // instead of hanging the test.
  while (Shown(view->content) && frames < 300) {
    if (figures.empty() || figures.back() != view->count->text) figures.push_back(view->count->text);
    Frame();
    ++frames;
  }
  EXPECT_EQ(figures, (std::vector<std::string>{"3", "2", "1"}));
  // Two and a half frames of slack, because the caption starts and ends on whole frames.
  EXPECT_NEAR(frames / 60.0, fly->reviveGetReadySeconds, 2.5 / 60.0);
  EXPECT_EQ(std::count(haptics->played().begin(), haptics->played().end(), HapticKind::LightImpact), 2)
      << "each new figure is felt (the 3 came in the frame the video closed)";
  EXPECT_TRUE(fly->onControll) << "control returns as the caption goes";
  EXPECT_EQ(wg().state, GameState::Game);
}

TEST(ReviveGetReadyCount, ThirdsOfTheTimeCountThreeTwoOne) {
  struct Case {
    float left, total;
    int shown;
  };
  // With 1.5 s in all a third is 0.5 s, and a border belongs to the lower figure: 1.0001 s left
  // shows 3 and exactly 1.0 shows 2. The figure stays at 1 down to the end, and a total of zero
  // also gives 1.
  for (const Case& c : {Case{1.5f, 1.5f, 3}, Case{1.0001f, 1.5f, 3}, Case{1.0f, 1.5f, 2}, Case{0.5f, 1.5f, 1},
                        Case{0.01f, 1.5f, 1}, Case{0.3f, 0.0f, 1}}) {
    SCOPED_TRACE(c.left);
    EXPECT_EQ(ReviveGetReady::CountFor(c.left, c.total), c.shown);
  }
}

TEST_F(LevelOutcomeRevive, TheFirstLossStopsCountingOnceRevived) {
  Load();
  StartRun();
  wg().countMoneyLocal = 40.0f;
  wg().GameOver();
  Seconds(1.3);  // the first count-up is under way
  // Called directly, without a video, so the second loss follows while the first count-up would
  // still be running.
  wg().Revive();
  wg().countMoneyLocal = 90.0f;
  wg().GameOver();
  // The window ends before the second loss starts its own count, so any figure but "0" would come
  // from the first loss still climbing towards 40. After the next 1.5 s the second count has
  // arrived at 90.
  const std::vector<std::string> figures = Samples(*this, wg().textAddCashLose, 0.9);
  EXPECT_EQ(figures, std::vector<std::string>{"0"}) << "only the second loss writes the lose figure";
  Seconds(1.5);
  EXPECT_EQ(TextOf(wg().textAddCashLose), "+90");
}

TEST_F(LevelOutcomeRevive, AReviveVideoClosedEarlyChangesNothing) {
  TearDown();
  // An ad that nobody touches now closes without its reward, so the same wait as in the other
  // tests stands for a skipped video.
  publisherSettings.rewardedCompletesWhenUntouched = false;
  SetUp();
  Load();
  StartRun();
  wg().GameOver();
  Seconds(1.5);
  // Hidden before the tap, so its showing at the end is due to the ad that was just closed.
  EXPECT_FALSE(Shown(wg().noRewardNotice));
  Tap(wg().reviveButton);
  WatchAdToTheEnd();
  EXPECT_EQ(wg().state, GameState::Death);
  EXPECT_FALSE(wg().onRevive);
  EXPECT_TRUE(Shown(wg().additionalPanels[1]));
  EXPECT_TRUE(Shown(wg().noRewardNotice)) << "a skipped video says that no reward was given";
}

}  // namespace
