/*
 * Mirrors the local publisher's ad state onto the canvas each frame and passes button taps back to
 * it. Update polls the service for the banner, the consent screen and the full-screen ad; the
 * button handlers change only the service, so a later Update shows their result. With another kind
 * of publisher the cast in Local gives null: the parts are hidden and taps do nothing.
 */
#include "game/AdOverlayView.h"

#include <cmath>

#include "engine/GameObject.h"
#include "platform/Audio.h"
#include "platform/LocalPublisherServices.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "ui/Image.h"
#include "ui/Text.h"

LocalPublisherServices* AdOverlayView::Local() const {
  return dynamic_cast<LocalPublisherServices*>(&Services::publisher());
}

void AdOverlayView::Update() {
  LocalPublisherServices* ads = Local();
  if (banner) {
    const bool want = ads && ads->bannerShown() && ads->settings().adsAvailable;
    if (banner->activeSelf() != want) banner->SetActive(want);
  }
  const bool consentOpen = ads && ads->consentScreenOpen();
  if (consent && consent->activeSelf() != consentOpen) consent->SetActive(consentOpen);
  if (consentOpen && consentChoice)
    consentChoice->text = ads->personalisedAds() ? "PERSONALISED ADS: ON" : "PERSONALISED ADS: OFF";

  const AdOverlay none{};
  const AdOverlay& o = ads ? ads->overlay() : none;
  const bool up = o.kind != AdKind::None;
  // Entered only on a change, so ducking is switched once as an ad opens and once as it closes.
  // The -1 differs from a countdown of zero or more, so a new ad writes its text at once.
  if (overlay && overlay->activeSelf() != up) {
    overlay->SetActive(up);
    Services::audio().SetDucked(up);
    shownSeconds_ = -1;
  }
  if (!up) return;
  if (title)
    title->text = o.kind == AdKind::RewardedVideo ? "REWARDED VIDEO" : "ADVERTISEMENT";
  // With length 8 and remaining 2 the bar stands at 0.75; a zero length shows it full instead of
  // dividing by zero.
  if (progress) progress->fillAmount = o.length > 0 ? 1.0f - o.remaining / o.length : 1.0f;
  // Only rewrite the countdown when the whole second changes.
  const int seconds = static_cast<int>(std::ceil(o.remaining));
  // Rounding up makes 2.1 seconds read 3. The earned flag is compared too, as it can change within
  // one second.
  if (countdown && (seconds != shownSeconds_ || o.rewardEarned != shownEarned_)) {
    shownSeconds_ = seconds;
    shownEarned_ = o.rewardEarned;
    if (o.kind == AdKind::RewardedVideo)
      countdown->text = o.rewardEarned ? Localization::Get("Ads.rewarded", "REWARD EARNED")
                                       : Localization::Get("Ads.rewardin", "REWARD IN") + " " + std::to_string(seconds);
    else
      countdown->text = std::to_string(seconds);
  }
}

void AdOverlayView::OnClose() {
  if (LocalPublisherServices* ads = Local()) ads->TapClose();
}

void AdOverlayView::OnToggleConsent() {
  if (LocalPublisherServices* ads = Local()) ads->SetPersonalisedAds(!ads->personalisedAds());
}

void AdOverlayView::OnConsentDone() {
  if (LocalPublisherServices* ads = Local()) ads->CloseConsentSettings();
}
