#include "platform/LocalPublisherServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Time.h"
#include "engine/Tuning.h"

namespace {
// The score as its shortest decimal form, so 12.3f is written 12.3 and not
// 12.300000190734863.
double ShortestDecimal(float v) {
  // fmt writes the shortest form that reads back as the same float.
  return std::strtod(fmt::format("{}", v).c_str(), nullptr);
}
// The number at the end of a level name ("Level 4" is 4); 0 when there is none.
int TrailingNumber(const std::string& name) {
  size_t i = name.size();
  while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
  if (i == name.size() || name.size() - i > 9) return 0;
  return std::atoi(name.c_str() + i);
}
}  // namespace

LocalPublisherSettings LocalPublisherSettings::FromTuning() {
  LocalPublisherSettings s;
  const Tuning& t = Tuning::Get();
  s.interstitialFromLevel = std::max(0, t.Int("ads.interstitialFromLevel", 3));
  s.interstitialMinimumSeconds = std::max(0.0f, t.Float("ads.interstitialMinimumSeconds", 60.0f));
  return s;
}

// alive_ is a lifetime token: queued ticks hold weak pointers to it, which expire with this
// object.
LocalPublisherServices::LocalPublisherServices(LocalPublisherSettings settings)
    : settings_(std::move(settings)), alive_(std::make_shared<bool>(true)) {}

LocalPublisherServices::~LocalPublisherServices() = default;

void LocalPublisherServices::ShowConsentBanner() {
  // Only players under consent rules are asked.
  if (settings_.consentRulesApply) consentBannerShown_ = true;
}

void LocalPublisherServices::ReportGameStarted(const std::string& levelName) {
  currentLevel_ = TrailingNumber(levelName);
  currentLevelName_ = levelName;
  Write({"game_started", levelName, false, 0.0f});
}

void LocalPublisherServices::ReportGameFinished(bool completed, float score, const std::string& levelName) {
  Write({"game_finished", levelName, completed, score});
}

void LocalPublisherServices::Write(const AnalyticsEvent& e) {
  if (settings_.analyticsFile.empty()) {
    Keep(e);
    return;
  }
  nlohmann::json j;
  j["event"] = e.event;
  j["level"] = e.level;
  if (e.event == "interstitial_shown") j["interstitials"] = interstitialsShown_;
  if (e.event == "game_finished") {
    j["completed"] = e.completed;
    j["score"] = ShortestDecimal(e.score);
  }
  std::ofstream out(settings_.analyticsFile, std::ios::app);
  if (out) out << j.dump() << '\n';
  if (out) return;  // the file has it
  Keep(e);
  if (!fileErrorLogged_) {
    // Analytics never stop play; say once where the lines could not go.
    fileErrorLogged_ = true;
    Log::Error("Analytics: cannot append to {}; the latest {} events are kept in memory only.",
               settings_.analyticsFile.string(), kKeptEvents);
  }
}

void LocalPublisherServices::Keep(const AnalyticsEvent& e) {
  events_.push_back(e);
  if (events_.size() > kKeptEvents) events_.pop_front();
}

bool LocalPublisherServices::IsRewardedVideoAvailable() {
  return settings_.adsAvailable && overlay_.kind == AdKind::None;
}

void LocalPublisherServices::ShowInterstitial(std::function<void()> onComplete) {
  ++interstitialRequests_;
  if (!settings_.adsAvailable || overlay_.kind != AdKind::None || !InterstitialAllowed()) {
    // Nothing to show (an ad is up already, or the cap refuses): done at once, in a later frame.
    MainThreadQueue::Post([fn = std::move(onComplete)] {
      if (fn) fn();
    });
    return;
  }
  pendingComplete_ = std::move(onComplete);
  ++interstitialsShown_;
  Write({"interstitial_shown", currentLevelName_, false, 0.0f});
  Open(AdKind::Interstitial, settings_.interstitialSeconds);
}

bool LocalPublisherServices::InterstitialAllowed() const {
  if (currentLevel_ < settings_.interstitialFromLevel) return false;
  if (!lastAdClosedAt_) return true;
  return Time::unscaledTime - *lastAdClosedAt_ >= settings_.interstitialMinimumSeconds;
}

void LocalPublisherServices::ShowRewardedVideo(std::function<void(bool)> onResult) {
  ++rewardedRequests_;
  if (!settings_.adsAvailable || overlay_.kind != AdKind::None) {
    // Not available, or a second request while one plays: the second asker
    // hears "not completed"; the video already up is not disturbed.
    MainThreadQueue::Post([fn = std::move(onResult)] {
      if (fn) fn(false);
    });
    return;
  }
  pendingResult_ = std::move(onResult);
  Open(AdKind::RewardedVideo, settings_.videoSeconds);
}

void LocalPublisherServices::Open(AdKind kind, float length) {
  overlay_ = AdOverlay{kind, length, length, false};
  elapsed_ = 0.0f;
  sinceReward_ = 0.0f;
  ScheduleTick();
}

// Keeps at most one tick queued. If an ad closes and another opens before the tick runs, the new
// ad uses the tick already waiting.
void LocalPublisherServices::ScheduleTick() {
  if (tickScheduled_) return;
  tickScheduled_ = true;
  MainThreadQueue::Post([this, alive = std::weak_ptr<bool>(alive_)] {
    // Must come before any member is touched, since the service may be gone by now.
    if (alive.expired()) return;
    tickScheduled_ = false;
    if (overlay_.kind == AdKind::None) return;
    Advance(Time::unscaledDeltaTime);
    // Advance may have closed the ad, so the kind is tested again before the next tick is queued.
    if (overlay_.kind != AdKind::None) ScheduleTick();
  });
}

// Time left over when the countdown ends does not count towards the linger. With the default 5 s
// video and 0.5 s linger, Advance(6) earns the reward and leaves the ad up; a further Advance(0.5)
// closes it as completed.
void LocalPublisherServices::Advance(float realSeconds) {
  if (overlay_.kind == AdKind::None || realSeconds < 0.0f) return;
  elapsed_ += realSeconds;
  if (overlay_.kind == AdKind::Interstitial) {
    overlay_.remaining = std::max(0.0f, overlay_.length - elapsed_);
    if (overlay_.remaining <= 0.0f) Finish(true);
    return;
  }
  if (!overlay_.rewardEarned) {
    // Tested before the countdown, so in skip mode one large step past both limits still ends as
    // not completed.
    if (!settings_.rewardedCompletesWhenUntouched && elapsed_ >= settings_.skipAfterSeconds) {
      Finish(false);  // nobody watches: closed before the end
      return;
    }
    overlay_.remaining = std::max(0.0f, overlay_.length - elapsed_);
    if (overlay_.remaining <= 0.0f) {
      overlay_.rewardEarned = true;  // the reward arrives; the close follows
      sinceReward_ = 0.0f;
    }
    return;
  }
  sinceReward_ += realSeconds;
  if (sinceReward_ >= settings_.lingerSeconds) Finish(true);
}

void LocalPublisherServices::TapClose() {
  if (overlay_.kind == AdKind::None) return;
  // A video reports whether its reward had arrived. For an interstitial the value is unused, as
  // its handler takes none.
  Finish(overlay_.kind == AdKind::RewardedVideo ? overlay_.rewardEarned : true);
}

void LocalPublisherServices::Finish(bool completed) {
  const AdKind kind = overlay_.kind;
  overlay_ = AdOverlay{};
  lastAdClosedAt_ = Time::unscaledTime;
  if (kind == AdKind::RewardedVideo) {
    auto fn = std::move(pendingResult_);
    pendingResult_ = nullptr;
    MainThreadQueue::Post([fn = std::move(fn), completed] {
      if (fn) fn(completed);
    });
  } else if (kind == AdKind::Interstitial) {
    auto fn = std::move(pendingComplete_);
    pendingComplete_ = nullptr;
    MainThreadQueue::Post([fn = std::move(fn)] {
      if (fn) fn();
    });
  }
}
