#pragma once
// Draws the local publisher's ads inside the game: the banner strip, and the
// full-screen overlay of an interstitial or a rewarded video with its
// countdown, progress bar and close button. It only reads the service's
// overlay state and forwards the close tap; the service decides the outcome.
// Lives on an always-shown canvas root; shows and hides its parts.
#include "engine/Component.h"

class GameObject;
class Image;
class Text;
class LocalPublisherServices;

class AdOverlayView : public Component {
 public:
  GameObject* banner = nullptr;   ///< the banner strip
  GameObject* overlay = nullptr;  ///< the full-screen ad
  Text* title = nullptr;          ///< "REWARDED VIDEO" / "ADVERTISEMENT"
  Text* countdown = nullptr;      ///< "REWARD IN 3" / "REWARD EARNED"
  Image* progress = nullptr;      ///< fills over the countdown
  GameObject* closeButton = nullptr;
  GameObject* consent = nullptr;   ///< the consent settings screen
  Text* consentChoice = nullptr;   ///< "PERSONALISED ADS: ON/OFF"

  void Update() override;
  /// The close button.
  void OnClose();
  /// The consent screen's switch and its done button.
  void OnToggleConsent();
  void OnConsentDone();

 private:
  LocalPublisherServices* Local() const;
  int shownSeconds_ = -1;
  bool shownEarned_ = false;
};
