/*
 * Keeps the sound, vibration and ghost switches in step between the saved number, the part that
 * acts on it and the image on the panel. The numbers are inverted: 0 means on. Awake loads them,
 * and each Enable method flips its switch either way and saves it. The cohort test gesture runs
 * apart from these: OpenABTESTDeveloper starts a hold, Update times it, and DisableTimeABDev ends
 * it.
 */
#include "settings/PanelSettings.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/ABTests.h"
#include "game/RecordGhost.h"
#include "game/SavedKeys.h"
#include "platform/Audio.h"
#include "platform/Haptics.h"
#include "platform/PublisherServices.h"
#include "platform/Services.h"
#include "settings/DeveloperHold.h"

namespace {
// Objects left unset are passed over, so a panel may lack some of them.
void Show(GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}
bool Shown(const GameObject* obj) { return obj && obj->activeSelf(); }
}  // namespace

bool PanelSettings::DevToolsEnabled() { return ABTests::DevToolsOn(); }

void PanelSettings::Awake() {
  panelSetting = this;
  idSound = SavedKeys::SSound.Read() != 0 ? 1 : 0;
  Services::audio().SetEnabled(idSound == 0);
  Show(soundImage, idSound == 0);
  idGhost = RecordGhost::Enabled() ? 0 : 1;
  Show(ghostImage, idGhost == 0);
  idVibro = SavedKeys::SVibro.Read();
  Haptics& haptics = Services::haptics();
  // Android leaves here with vibration cancelled and switched off, before the saved choice is
  // applied or its image set.
  if (onAndroid) {
    haptics.Cancel();
    haptics.SetEnabled(false);
    return;
  }
  if (idVibro != 0) {
    haptics.Release();
    Show(vibroImage, false);
  } else {
    haptics.Init();
    Show(vibroImage, true);
  }
}

void PanelSettings::Start() {
  Show(gdprButton, Services::publisher().ConsentRulesApply());
  if (DevToolsEnabled())
    Show(ABTEstPanel, SavedKeys::AbTestDev.Read() == 1 || ABTests::ABManager->onBeta);
}

void PanelSettings::OnDestroy() {
  // Cleared only if it still points here, so a panel destroyed late does not wipe out one that
  // woke after it.
  if (panelSetting == this) panelSetting = nullptr;
}

bool PanelSettings::GetEnableVibro() const { return SavedKeys::SVibro.Read() == 0; }

void PanelSettings::EnableVibro() {
  Haptics& haptics = Services::haptics();
  if (idVibro != 0) {
    haptics.Init();
    Show(vibroImage, true);
    idVibro = 0;
  } else {
    haptics.Release();
    Show(vibroImage, false);
    idVibro = 1;
  }
  SavedKeys::SVibro.Write(idVibro);
}

bool PanelSettings::GetEnableSound() const { return SavedKeys::SSound.Read() == 0; }

void PanelSettings::EnableSound() {
  idSound = idSound != 0 ? 0 : 1;
  Services::audio().SetEnabled(idSound == 0);
  Show(soundImage, idSound == 0);
  SavedKeys::SSound.Write(idSound);
  // Turning it on is heard at once.
  Services::audio().Play(SoundEffect::ButtonTap);
}

bool PanelSettings::GetEnableGhost() const { return RecordGhost::Enabled(); }

void PanelSettings::EnableGhost() {
  idGhost = idGhost != 0 ? 0 : 1;
  Show(ghostImage, idGhost == 0);
  SavedKeys::SGhost.Write(idGhost);
  // The player's own choice outlasts the option the game was started with.
  RecordGhost::option.reset();
}

void PanelSettings::GDPR() { Services::publisher().ShowConsentSettings(); }

void PanelSettings::ShowSettings() {
  Services::haptics().Play(HapticKind::LightImpact);
  Services::audio().Play(SoundEffect::ButtonTap);
  // Our canvases lay themselves out every frame, so the panel needs no hide
  // and show to follow a change; a hide would also end a gesture still held.
  Show(panelSettings, true);
}

void PanelSettings::CloseSettings() {
  // Closing ends a hold in progress; otherwise Update would go on timing it.
  DisableTimeABDev();
  Show(panelSettings, false);
}

void PanelSettings::OpenABTESTDeveloper() {
  if (!DevToolsEnabled()) return;
  onOpen = true;
}

void PanelSettings::DisableTimeABDev() {
  timeOpenAbTest = 0.0f;
  onOpen = false;
}

void PanelSettings::Update() {
  if (!onOpen || !DevToolsEnabled()) return;
  timeOpenAbTest += Time::deltaTime;
  // Read before the panel is switched, so the panel and both saved numbers follow the same old
  // state.
  const bool open = Shown(ABTEstPanel);
  Log::Info("{}{}", open ? "Close " : "Open ", timeOpenAbTest);
  // The hold must be longer than the limit: at exactly 3 seconds it still waits.
  if (timeOpenAbTest <= kDeveloperHoldSeconds) return;
  Show(ABTEstPanel, !open);
  SavedKeys::AbTestDev.Write(open ? 0 : 1);
  SavedKeys::OnBetaAB.Write(open ? 0 : 1);
  ShowSettings();
  // Only the timer restarts. onOpen stays set, so holding on for another 3 seconds switches the
  // panel back.
  timeOpenAbTest = 0.0f;
}
