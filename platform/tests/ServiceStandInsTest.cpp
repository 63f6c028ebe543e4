// The local stand-ins of the publisher services, the social network, haptics
// and the text table: the flows the game meets with the real services.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/MainThreadQueue.h"
#include "engine/Time.h"
#include "platform/LocalPublisherServices.h"
#include "platform/LocalSocialNetwork.h"
#include "platform/Localization.h"
#include "platform/RecordingHaptics.h"

namespace {

// Frames of the main thread: a service posts, a later frame delivers.
struct Frames : ::testing::Test {
  // Clock and queue are shared by the whole process, so callbacks and frame counts left by an
  // earlier test have to go first.
  void SetUp() override {
    Time::Reset();
    MainThreadQueue::Clear();
  }
  // Callbacks still queued may refer to locals of the finished test, so they are dropped without
  // being run.
  void TearDown() override { MainThreadQueue::Clear(); }
  // The clock moves before the queue runs, so a callback sees the number and length of the new
  // frame. Time::unscaledTime isn't touched here; the interval test moves it by hand.
  void Frame(float realSeconds = 1.0f / 60.0f) {
    ++Time::frameCount;
    Time::unscaledDeltaTime = realSeconds;
    MainThreadQueue::RunDue();
  }
  void Frames_(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};

// Records how often, with what answer and in which frame a video reported back; a frame of -1
// means no answer yet.
struct VideoResult {
  int calls = 0;
  bool completed = false;
  int frame = -1;
  // The handler holds a pointer to this object, which must therefore stay in place for as long as
  // an answer can still arrive.
  std::function<void(bool)> Handler() {
    return [this](bool c) {
      ++calls;
      completed = c;
      frame = Time::frameCount;
    };
  }
};

using PublisherStandIn = Frames;

TEST_F(PublisherStandIn, RewardedVideoOutcomes) {
  struct Case {
    const char* name;
    bool adsAvailable;
    bool completesUntouched;
    float tapCloseAfter;  // seconds of watching before the close is tapped; < 0 = never
    bool expectCompleted;
  };
  // Closing after 2 s must lose the reward and closing after 5.1 s must keep it, so with the
  // default settings the reward has to fall between the two. An untouched video closes by itself,
  // with the outcome set by completesUntouched.
  const Case cases[] = {
      {"not available", false, true, -1, false},
      {"watched to the end, closes by itself", true, true, -1, true},
      {"nobody watches in skip mode", true, false, -1, false},
      {"closed early", true, true, 2.0f, false},
      {"reward arrives, then the close is tapped", true, true, 5.1f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops whatever the previous case's service had posted, so it can't run among this case's
    // frames.
    MainThreadQueue::Clear();
    LocalPublisherSettings s;
    s.adsAvailable = c.adsAvailable;
    s.rewardedCompletesWhenUntouched = c.completesUntouched;
    LocalPublisherServices ads(s);
    EXPECT_EQ(ads.IsRewardedVideoAvailable(), c.adsAvailable);
    VideoResult r;
    const int asked = Time::frameCount;
    ads.ShowRewardedVideo(r.Handler());
    EXPECT_EQ(r.calls, 0) << "never answered inside the request";
    float watched = 0;
    // At most 600 frames of 0.1 s, a minute of simulated time, ending early at the first answer. A
    // service that never answers then fails the count below instead of hanging the test.
    for (int i = 0; i < 60 * 10 && r.calls == 0; ++i) {
      Frame(0.1f);
      watched += 0.1f;
      if (c.tapCloseAfter >= 0 && watched >= c.tapCloseAfter && ads.overlay().kind != AdKind::None) ads.TapClose();
    }
    // Extra frames after the answer would bring out a second one.
    Frames_(3);
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.completed, c.expectCompleted);
    // The answer has to come in a later frame than the request, even when no ad is available.
    EXPECT_GT(r.frame, asked);
    EXPECT_EQ(ads.overlay().kind, AdKind::None);
  }
}

TEST_F(PublisherStandIn, SecondVideoWhileOnePlaysIsRefusedAndTheFirstCompletes) {
  LocalPublisherServices ads;
  VideoResult first, second;
  ads.ShowRewardedVideo(first.Handler());
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  ads.ShowRewardedVideo(second.Handler());
  // One frame is enough for the refusal, while the first video stays on screen.
  Frame();
  EXPECT_EQ(second.calls, 1);
  EXPECT_FALSE(second.completed);
  EXPECT_EQ(ads.overlay().kind, AdKind::RewardedVideo);
  // Moves the ad's own clock without running a frame. The reward is then earned, but the overlay
  // stays until it is closed, and only that lets the first answer out.
  ads.Advance(ads.settings().videoSeconds);
  EXPECT_TRUE(ads.overlay().rewardEarned);
  ads.TapClose();
  ads.TapClose();  // a double tap on the close button
  Frames_(2);
  EXPECT_EQ(first.calls, 1);
  EXPECT_TRUE(first.completed);
  // The refused request counts as well.
  EXPECT_EQ(ads.rewardedRequests(), 2);
}

TEST_F(PublisherStandIn, InterstitialCompletesOnceWithOrWithoutAds) {
  for (bool available : {false, true}) {
    SCOPED_TRACE(available ? "ads available" : "no ads");
    LocalPublisherSettings s;
    s.adsAvailable = available;
    LocalPublisherServices ads(s);
    int done = 0;
    ads.ShowInterstitial([&] { ++done; });
    EXPECT_EQ(done, 0);
    EXPECT_EQ(ads.overlay().kind, available ? AdKind::Interstitial : AdKind::None);
    // 300 frames of 1/60 s make 5 s, within which an interstitial nobody touches has to close by
    // itself.
    for (int i = 0; i < 60 * 5; ++i) Frame();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ads.interstitialRequests(), 1);
  }
}

TEST_F(PublisherStandIn, InterstitialCapAtNaturalBreaks) {
  struct Case {
    const char* name;
    const char* level;
    AdKind previous;      // the ad closed before the request, if any
    float playedSinceAd;  // real seconds from that close to the request
    bool shown;
  };
  // With the cap set to level 3 and 60 s, both limits are inclusive: Level 3 passes where Level 2
  // doesn't, and 60 s passes where 59 s doesn't. A rewarded video starts the same interval as an
  // interstitial.
  const Case cases[] = {
      {"first level", "Level 0", AdKind::None, 0, false},
      {"last level before the cap lifts", "Level 2", AdKind::None, 0, false},
      {"first level the cap lets through", "Level 3", AdKind::None, 0, true},
      {"too soon after an interstitial", "Level 6", AdKind::Interstitial, 59, false},
      {"interval passed after an interstitial", "Level 6", AdKind::Interstitial, 60, true},
      {"right after a rewarded video", "Level 6", AdKind::RewardedVideo, 0.5f, false},
      {"interval passed after a rewarded video", "Level 6", AdKind::RewardedVideo, 61, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::Reset();
    LocalPublisherSettings s;
    s.interstitialFromLevel = 3;
    s.interstitialMinimumSeconds = 60;
    LocalPublisherServices ads(s);
    // The level has to be reported before the earlier ad is requested, because the cap would
    // refuse an interstitial on a level that is too low.
    ads.ReportGameStarted(c.level);
    if (c.previous == AdKind::Interstitial) ads.ShowInterstitial(nullptr);
    if (c.previous == AdKind::RewardedVideo) ads.ShowRewardedVideo(nullptr);
    // Makes sure the earlier ad really opened; otherwise the interval cases would test nothing.
    ASSERT_EQ(ads.overlay().kind, c.previous);
    ads.TapClose();
    Frames_(2);
    // An earlier interstitial is already counted, so the check below compares the difference and
    // not the total.
    const int shownBefore = ads.interstitialsShown();
    Time::unscaledTime += c.playedSinceAd;

    ads.ReportGameStarted(c.level);
    int done = 0;
    ads.ShowInterstitial([&] { ++done; });
    EXPECT_EQ(ads.overlay().kind, c.shown ? AdKind::Interstitial : AdKind::None);
    EXPECT_EQ(ads.interstitialsShown() - shownBefore, c.shown ? 1 : 0);
    const auto impressions = std::count_if(ads.events().begin(), ads.events().end(),
                                           [](const AnalyticsEvent& e) { return e.event == "interstitial_shown"; });
    EXPECT_EQ(impressions, ads.interstitialsShown()) << "one analytics line per interstitial shown";
    Frame();
    // After one frame a refused request is already done, while a shown ad holds its callback back
    // until the close is tapped.
    EXPECT_EQ(done, c.shown ? 0 : 1) << "a refused request completes at once, as with no ad";
    ads.TapClose();
    Frames_(2);
    EXPECT_EQ(done, 1);
  }
  // The settings above are the test's own; this checks that the tuned ones have both limits
  // switched on.
  const LocalPublisherSettings shipped = LocalPublisherSettings::FromTuning();
  EXPECT_GT(shipped.interstitialFromLevel, 0);
  EXPECT_GT(shipped.interstitialMinimumSeconds, 0.0f);
}

TEST_F(PublisherStandIn, DestroyedServiceDeliversNothing) {
  VideoResult r;
  {
    // The inner scope destroys the service while its video is still playing and its callbacks are
    // still queued.
    LocalPublisherServices ads;
    ads.ShowRewardedVideo(r.Handler());
  }
  Frames_(400);  // the ticks it had posted find it gone
  EXPECT_EQ(r.calls, 0);
}

TEST_F(PublisherStandIn, AnalyticsLinesAreAppendedAsJson) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("gf_analytics_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  LocalPublisherSettings s;
  s.analyticsFile = dir / "analytics.jsonl";
  // Lines are appended, so a file left by an earlier run would upset the count of four.
  std::filesystem::remove(s.analyticsFile);
  {
    // The scope ends the first session before the second one opens the same file.
    LocalPublisherServices ads(s);
    ads.ReportGameStarted("Level 0");
    ads.ReportGameFinished(true, 12.3f, "Level 0");
    ads.ShowInterstitial(nullptr);
  }
  LocalPublisherServices again(s);  // a later session appends
  again.ReportGameFinished(false, 0.0f, "Level 1");

  // The second service is still alive here, so its line must have reached the file without waiting
  // for its destructor.
  std::ifstream in(s.analyticsFile);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(again.events().empty()) << "events in the file are not kept in memory as well";
  EXPECT_EQ(lines[0]["event"], "game_started");
  EXPECT_EQ(lines[0]["level"], "Level 0");
  EXPECT_EQ(lines[1]["event"], "game_finished");
  EXPECT_EQ(lines[1]["completed"], true);
  // 12.3f widened to double is about 12.30000019, too far off for this comparison. It passes only
  // if the score is written in the float's short decimal form.
  EXPECT_DOUBLE_EQ(lines[1]["score"].get<double>(), 12.3);
  EXPECT_EQ(lines[2]["event"], "interstitial_shown");
  // ShowInterstitial is given no level, so the line has to carry the one reported before.
  EXPECT_EQ(lines[2]["level"], "Level 0");
  EXPECT_EQ(lines[3]["completed"], false);
  std::filesystem::remove_all(dir);
}

TEST_F(PublisherStandIn, UnwritableAnalyticsFileKeepsEventsInMemory) {
  LocalPublisherSettings s;
  // The folder doesn't exist, so the file can't be created, and the service must fall back to
  // memory without failing the caller.
  s.analyticsFile = "/nonexistent-folder/analytics.jsonl";
  LocalPublisherServices ads(s);
  ads.ReportGameStarted("Level 3");
  ads.ReportGameStarted("Level 3");
  ASSERT_EQ(ads.events().size(), 2u);
  EXPECT_EQ(ads.events()[0].level, "Level 3");
  // A long session keeps only the latest events.
  for (int i = 0; i < 3000; ++i) ads.ReportGameStarted("Level " + std::to_string(i));
  // 3002 events have been reported by now; the oldest are dropped, so the last one must still be
  // Level 2999.
  ASSERT_EQ(ads.events().size(), LocalPublisherServices::kKeptEvents);
  EXPECT_EQ(ads.events().back().level, "Level 2999");
}

TEST_F(PublisherStandIn, CohortConsentAndCrossPromo) {
  LocalPublisherSettings s;
  // Without a configured name there is no cohort at all, as opposed to an empty name.
  EXPECT_FALSE(LocalPublisherServices(s).CohortName().has_value());
  s.cohortName = "AllSpeed";
  s.consentRulesApply = true;
  LocalPublisherServices ads(s);
  EXPECT_EQ(ads.CohortName().value(), "AllSpeed");
  ads.ShowConsentBanner();
  EXPECT_TRUE(ads.consentBannerShown());
  ads.ShowCrossPromo();
  EXPECT_TRUE(ads.crossPromoShown());
  ads.HideCrossPromo();
  EXPECT_FALSE(ads.crossPromoShown());
}

using SocialStandIn = Frames;

TEST_F(SocialStandIn, InitialisesOneFrameLater) {
  for (bool succeeds : {true, false}) {
    LocalSocialNetwork social(succeeds);
    bool called = false;
    // A failed start calls back too, and IsInitialized already has its final value inside the
    // callback, so the caller can branch on it there.
    social.Init([&] {
      called = true;
      EXPECT_EQ(social.IsInitialized(), succeeds);
    });
    EXPECT_FALSE(called);
    EXPECT_FALSE(social.IsInitialized());
    Frame();
    EXPECT_TRUE(called);
    EXPECT_EQ(social.IsInitialized(), succeeds);
  }
}

TEST(HapticsStandIn, SwitchedOffOrReleasedDropsRequests) {
  RecordingHaptics h;
  h.Play(HapticKind::Success);
  h.SetEnabled(false);
  // Requests made while switched off or released are dropped, not saved up: neither this one nor
  // the heavy impact shows up after haptics are back.
  h.Play(HapticKind::Warning);
  h.SetEnabled(true);
  h.Release();
  h.Play(HapticKind::HeavyImpact);
  h.Init();
  h.Play(HapticKind::LightImpact);
  EXPECT_EQ(h.played(), (std::vector<HapticKind>{HapticKind::Success, HapticKind::LightImpact}));
}

TEST(Localization, LoadsTextsAndKeepsTheTableOnBadFiles) {
  ASSERT_TRUE(Localization::Load(Assets::Path("data/strings.json")));
  EXPECT_EQ(Localization::Get("Canvas.yourecord", "?"), "YOUR RECORD");
  EXPECT_EQ(Localization::Get("Upgrade.Level", "?"), "LEVEL");
  EXPECT_EQ(Localization::Get("No.such.key", "fallback"), "fallback");

  struct Bad {
    const char* text;
    const char* complaint;
  };
  // One text for each stage that can fail: parsing, the type at the top level, and the type of a
  // single value. The last uses a key already in the table, so a loader that stored entries before
  // checking them would lose YOUR RECORD.
  for (const Bad& b : {Bad{"{\"a\": ", "syntax error at line 1"}, Bad{"[1, 2]", "expected an object"},
                       Bad{"{\"Canvas.yourecord\": 5}", "Canvas.yourecord"}}) {
    const LocalizationLoadResult r = Localization::LoadFromText(b.text, "strings.json");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(b.complaint), std::string::npos) << r.error;
    EXPECT_EQ(Localization::Get("Canvas.yourecord", "?"), "YOUR RECORD") << "table kept";
  }
  EXPECT_FALSE(Localization::Load("/nonexistent/strings.json"));
  // The table is shared by the process, so it is emptied for the tests that follow.
  Localization::Clear();
}

}  // namespace
