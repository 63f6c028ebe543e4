#pragma once
// The publisher services the game talks to: banner, consent, analytics
// events, interstitial and rewarded-video advertising, the player's cohort
// name and cross-promotion. The game reaches the installed implementation
// through Services::publisher(); LocalPublisherServices stands in for the
// real SDK on the desktop and in tests.
//
// Handlers are always called on the main thread in a later frame than the
// request, never from inside it, as the real SDK does.
#include <functional>
#include <optional>
#include <string>

class PublisherServices {
 public:
  virtual ~PublisherServices() = default;

  virtual void ShowBanner() = 0;
  virtual void ShowConsentBanner() = 0;
  /// Analytics: a run of `levelName` ("Level 0" for the first level) began.
  virtual void ReportGameStarted(const std::string& levelName) = 0;
  /// Analytics: a run ended; `score` is the run's unmultiplied flight money.
  virtual void ReportGameFinished(bool completed, float score, const std::string& levelName) = 0;
  /// Asks for an interstitial; `onComplete` runs once, later, whether or not one was shown.
  virtual void ShowInterstitial(std::function<void()> onComplete) = 0;
  /// A rewarded video can be played now.
  virtual bool IsRewardedVideoAvailable() = 0;
  /// Plays a rewarded video; `onResult(completed)` runs exactly once, later.
  /// Closed early, not available, or already playing another: not completed.
  virtual void ShowRewardedVideo(std::function<void(bool completed)> onResult) = 0;
  /// The player's cohort name as the publisher knows it, or none.
  virtual std::optional<std::string> CohortName() = 0;
  /// Consent rules apply to this player (and the consent screen is offered).
  virtual bool ConsentRulesApply() = 0;
  virtual void ShowConsentSettings() = 0;
  virtual void ShowCrossPromo() = 0;
  virtual void HideCrossPromo() = 0;
};
