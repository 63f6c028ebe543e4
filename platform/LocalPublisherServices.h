#pragma once
// The publisher services as they behave on the desktop and in tests: a
// banner flag, analytics lines appended to a file, and interstitials and
// rewarded videos played as an in-game overlay with a countdown and a close
// button (drawn by the game's ad overlay view from overlay()).
//
// A rewarded video counts as completed only when its countdown ran out before
// it closed: the reward arrives at the end of the countdown, the result at the
// close (tapped, or by itself a moment later). Closed early, not available, or
// asked for while another ad is up: not completed. Every result is delivered
// exactly once, on the main thread, in a later frame.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PublisherServices.h"

struct LocalPublisherSettings {
  /// Ads can be shown at all (--ads available|none).
  bool adsAvailable = true;
  /// A rewarded video nobody touches plays to the end (true) or is skipped (--rewarded).
  bool rewardedCompletesWhenUntouched = true;
  /// The cohort name to report (--cohort NAME), or none.
  std::optional<std::string> cohortName;
  bool consentRulesApply = false;
  /// Where analytics lines go; empty keeps the latest events in memory only.
  std::filesystem::path analyticsFile;
  /// Real seconds of a rewarded video's countdown, of an interstitial, of the
  /// linger after the reward before an untouched video closes, and before an
  /// untouched video closes itself in skip mode.
  float videoSeconds = 5.0f;
  float interstitialSeconds = 2.0f;
  float lingerSeconds = 0.5f;
  float skipAfterSeconds = 1.5f;
  /// Interstitials are capped as real ad services cap them: none before the
  /// level numbered `interstitialFromLevel` (from the latest game_started),
  /// none within `interstitialMinimumSeconds` of real play after the last ad
  /// of either kind closed (so none right after a rewarded video). A refused
  /// request completes at once, as when no ad is available. No cap by default;
  /// the game sets the shipped values (FromTuning).
  int interstitialFromLevel = 0;
  float interstitialMinimumSeconds = 0.0f;

  /// The cap as data/tuning.json gives it ("ads.interstitialFromLevel",
  /// "ads.interstitialMinimumSeconds"); everything else as default.
  static LocalPublisherSettings FromTuning();
};

/// One analytics event as written.
struct AnalyticsEvent {
  std::string event;  ///< "game_started", "game_finished" or "interstitial_shown"
  std::string level;
  bool completed = false;  ///< game_finished only
  float score = 0.0f;      ///< game_finished only
};

enum class AdKind : uint8_t { None, Interstitial, RewardedVideo };

/// What the overlay shows now.
struct AdOverlay {
  AdKind kind = AdKind::None;
  float length = 0.0f;     ///< seconds of the countdown
  float remaining = 0.0f;  ///< seconds left, 0 once the countdown ran out
  bool rewardEarned = false;
};

class LocalPublisherServices : public PublisherServices {
 public:
  explicit LocalPublisherServices(LocalPublisherSettings settings = {});
  ~LocalPublisherServices() override;

  void ShowBanner() override { bannerShown_ = true; }
  void ShowConsentBanner() override;
  void ReportGameStarted(const std::string& levelName) override;
  void ReportGameFinished(bool completed, float score, const std::string& levelName) override;
  void ShowInterstitial(std::function<void()> onComplete) override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo(std::function<void(bool completed)> onResult) override;
  std::optional<std::string> CohortName() override { return settings_.cohortName; }
  bool ConsentRulesApply() override { return settings_.consentRulesApply; }
  /// Opens the consent screen (drawn by the ad overlay view) until CloseConsentSettings.
  void ShowConsentSettings() override {
    ++consentSettingsShown_;
    consentScreenOpen_ = true;
  }
  void ShowCrossPromo() override { crossPromoShown_ = true; }
  void HideCrossPromo() override { crossPromoShown_ = false; }

  // The overlay view and tests.
  const AdOverlay& overlay() const { return overlay_; }
  /// The overlay's close button.
  void TapClose();
  /// Advances the countdown by `realSeconds`; the service ticks itself every
  /// frame while an ad is up, so only tests call this.
  void Advance(float realSeconds);

  bool consentScreenOpen() const { return consentScreenOpen_; }
  void CloseConsentSettings() { consentScreenOpen_ = false; }
  /// The player's answer on the consent screen: ads may be personalised.
  bool personalisedAds() const { return personalisedAds_; }
  void SetPersonalisedAds(bool on) { personalisedAds_ = on; }

  LocalPublisherSettings& settings() { return settings_; }
  bool bannerShown() const { return bannerShown_; }
  bool consentBannerShown() const { return consentBannerShown_; }
  bool crossPromoShown() const { return crossPromoShown_; }
  int consentSettingsShown() const { return consentSettingsShown_; }
  int interstitialRequests() const { return interstitialRequests_; }
  int rewardedRequests() const { return rewardedRequests_; }
  /// Interstitials actually shown (requests the cap let through with an ad to show).
  int interstitialsShown() const { return interstitialsShown_; }
  /// The latest events not written to the analytics file (with no file, or
  /// one that cannot be written); at most kKeptEvents of them.
  const std::deque<AnalyticsEvent>& events() const { return events_; }
  static constexpr size_t kKeptEvents = 256;

 private:
  void Open(AdKind kind, float length);
  /// The cap lets an interstitial through now.
  bool InterstitialAllowed() const;
  void Finish(bool completed);
  void ScheduleTick();
  void Write(const AnalyticsEvent& e);
  void Keep(const AnalyticsEvent& e);

  LocalPublisherSettings settings_;
  AdOverlay overlay_;
  float elapsed_ = 0.0f;
  float sinceReward_ = 0.0f;
  std::function<void(bool)> pendingResult_;
  std::function<void()> pendingComplete_;
  bool tickScheduled_ = false;
  std::shared_ptr<bool> alive_;
  bool bannerShown_ = false;
  bool consentBannerShown_ = false;
  bool crossPromoShown_ = false;
  bool consentScreenOpen_ = false;
  bool personalisedAds_ = false;
  bool fileErrorLogged_ = false;
  int consentSettingsShown_ = 0;
  int interstitialRequests_ = 0;
  int rewardedRequests_ = 0;
  int interstitialsShown_ = 0;
  int currentLevel_ = 0;          ///< from the latest game_started
  std::string currentLevelName_;
  std::optional<double> lastAdClosedAt_;  ///< Time::unscaledTime of the last ad's close
  std::deque<AnalyticsEvent> events_;
};
