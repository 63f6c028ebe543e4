#pragma once
// The settings panel of the menu: the vibration and sound switches, the consent-settings
// button, and a hidden developer gesture. Holding the gesture spot for longer
// than the developer hold time opens or closes the cohort test panel and
// switches the cohort test mode on or off for the next launch ("OnBetaAB"),
// again after every further hold time while the spot stays held.
//
// Vibration is saved in "s_vibro" (0 on, the default; 1 off) and switches the
// haptics facility itself, so every haptic of the game follows it. Sound is
// saved in "s_sound" (0 on, the default; 1 off) and switches the audio
// facility the same way. The record ghost is saved in "s_ghost" (0 on, the
// default; 1 off); a --ghost option gives way once the switch is touched.
//
// New rows go in the panel's list in the builder; the panel itself only
// needs a handler for each.
#include "engine/Component.h"

class GameObject;

class PanelSettings : public Component {
 public:
  /// The build runs on Android: haptics are switched off entirely at creation.
  bool onAndroid = false;
  /// The settings panel itself.
  GameObject* panelSettings = nullptr;
  /// Sound is on ("s_sound" is 0).
  bool GetEnableSound() const;
  /// The sound switch: toggles, saves and shows the indicator.
  void EnableSound();
  /// The consent-settings button, shown when the consent rules apply to the player.
  GameObject* gdprButton = nullptr;
  /// The vibration switch's "on" indicator.
  GameObject* vibroImage = nullptr;
  /// Mirror of "s_vibro": 0 on, 1 off.
  int idVibro = 0;
  /// The sound switch's "on" indicator.
  GameObject* soundImage = nullptr;
  /// Mirror of "s_sound": 0 on, 1 off.
  int idSound = 0;
  /// The record ghost switch's "on" indicator.
  GameObject* ghostImage = nullptr;
  /// The record ghost as it stands: 0 on, 1 off.
  int idGhost = 0;
  /// The developer gesture is being held.
  bool onOpen = false;
  /// The cohort test panel (with its cohort chooser).
  GameObject* ABTEstPanel = nullptr;
  /// Seconds the gesture has been held (scaled time).
  float timeOpenAbTest = 0.0f;

  /// The single live panel, or null.
  static inline PanelSettings* panelSetting = nullptr;

  /// Reads the vibration and sound settings and sets the haptics (or off on
  /// Android) and audio facilities up.
  void Awake() override;
  /// Consent button by the publisher's answer; the test panel by "abTestDev" or test mode.
  void Start() override;
  /// The developer gesture's timer.
  void Update() override;
  void OnDestroy() override;

  /// Vibration is on ("s_vibro" is 0).
  bool GetEnableVibro() const;
  /// The vibration switch: toggles, saves and shows the indicator.
  void EnableVibro();
  /// The record ghost is on (the --ghost option, else "s_ghost" is 0).
  bool GetEnableGhost() const;
  /// The record ghost switch: toggles, saves and shows the indicator.
  void EnableGhost();
  /// The consent-settings button: the publisher's consent settings screen.
  void GDPR();
  /// Light haptic and the panel shown (the gear opens it so; the gesture refreshes it so).
  void ShowSettings();
  /// The close button.
  void CloseSettings();
  /// Press on the gesture spot: starts the gesture (developer tools only).
  void OpenABTESTDeveloper();
  /// The press on the gesture spot is over: the count stops and starts again from 0.
  void DisableTimeABDev();

 private:
  static bool DevToolsEnabled();
};
