// The game-flow controller: creation and first-frame set-up, the start of
// play, the panel groups and the time-scale operations. Money, outcome and
// record live in WorldGenerationMoney.cpp, WorldGenerationOutcome.cpp and
// WorldGenerationRecord.cpp.
#include "game/WorldGeneration.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/AnimationPlayer.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "flight/ControllerFly.h"
#include "flight/Follow.h"
#include "game/ABTests.h"
#include "game/Level.h"
#include "game/RecordPlane.h"
#include "game/SavedKeys.h"
#include "physics/Physics.h"
#include "platform/Localization.h"
#include "platform/PublisherServices.h"
#include "platform/Audio.h"
#include "platform/Services.h"
#include "platform/SocialNetwork.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {
// Scene references may be left unset; a null object is skipped here, so callers need no check.
void Show(GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}
void SetText(Text* t, std::string s) {
  if (t) t->text = std::move(s);
}
constexpr const char* kPowerBarTutorialClip = "PowerBarTutorial";
Cahort CurrentCohort() { return ABTests::ABManager ? ABTests::ABManager->cahort : Cahort::BASE; }
}  // namespace

// ---- Creation and first frame ---------------------------------------------

void WorldGeneration::Awake() {
  // The first object to wake keeps the role; a later one does not replace it.
  if (!instance) instance = this;

  // Saved values are checked into their meaning: a damaged or hand-edited
  // save must not leave every run lost or stuck.
  currentValueNewSkin = SavedKeys::CurrentValueNewSkin.ReadIn(0.0f, kNewSkinFillMax);
  currentIDCountNewSkin = SavedKeys::CurrentIDCountNewSkin.ReadIn(0, SavedKeys::kCounterMax);
  // An out-of-range multiplier falls back to the key's default, not to the nearest bound, so a
  // damaged save does not leave play at an extreme.
  losePlayerValue = SavedKeys::LosePlayerValue.ReadIn(kLaunchMultiplierMin, kLaunchMultiplierMax,
                                                      FloatKey::Outside::Default);

  yourRecordString = Localization::Get("Canvas.yourecord", yourRecordString);

  Time::fixedDeltaTime = 0.02f;
  Physics::SetGravity(Vector3(0, -1, 0) * gravity);
  Application::targetFrameRate = 60;

  // Outside beta the saved index picks the level. In beta the saved index is not read, and a level
  // already placed in the scene takes precedence over the templates.
  if (!onBeta) {
    if (levels.empty()) {
      Log::Error("WorldGeneration: the scene has no level template; nothing is loaded.");
    } else {
      // The upper bound is size - 1, which is valid only because the empty list was ruled out
      // above.
      levelID = SavedKeys::LevelId.ReadIn(0, static_cast<int>(levels.size()) - 1);
      LoadLevel(levels[static_cast<size_t>(levelID)]);
    }
  } else if (!currentLevel && !levels.empty()) {
    // A level placed in the scene is used as it is; otherwise the scene's index.
    levelID = std::clamp(levelID, 0, static_cast<int>(levels.size()) - 1);
    LoadLevel(levels[static_cast<size_t>(levelID)]);
  }

  levelIDText = SavedKeys::LevelIdText.ReadIn(0, SavedKeys::kCounterMax);
  // Runs before anything below uses levelIDText, so the record, the tutorial choice and the
  // captions already see 2. Writing it at once makes the skip permanent.
  if (levelIDText == 1 && CurrentCohort() == Cahort::Simplified_Start) {
    // This cohort skips the second tutorial level.
    levelIDText = 2;
    SavedKeys::LevelIdText.Write(2);
  }

  // During the two tutorial levels (0 and 1) the saved record is not loaded and no marker is
  // placed.
  if (levelIDText > 1) {
    recordDistance = SavedRecord();
    Log::Info("Record Distance = {}", recordDistance);
    if (recordDistance > 50.0f && recordPlane)
      recordPlane->SetRecord(Vector3(0, SavedKeys::RecordPosY.ReadIn(-kWorldBound, kWorldBound, FloatKey::Outside::Default),
                                     SavedKeys::RecordPosZ.ReadIn(-kWorldBound, kWorldBound, FloatKey::Outside::Default)));
  }

  SetText(menuRecordText, std::to_string(TruncToInt(DisplayedDistance(recordDistance))) + "m");

  PublisherServices& services = Services::publisher();
  if (levelIDText == 0) {
    StartRoutine(TutorialSliderBar());
    Show(myLevels, false);
    Show(levelTutorial1, true);
    Show(canvasCrossPromo, false);
    services.HideCrossPromo();
  } else if (levelIDText == 1) {
    Show(myLevels, false);
    Show(levelTutorial2, true);
    Show(canvasCrossPromo, false);
    services.HideCrossPromo();
  } else {
    services.ShowCrossPromo();
    Show(canvasCrossPromo, true);
  }

  // levelIDText counts from zero while captions count from one: a value of 4 shows 5 as this level
  // and 6 as the next.
  SetText(thisLevelText, std::to_string(levelIDText + 1));
  SetText(nextLevelText, std::to_string(levelIDText + 2));
  SetText(passedLevelText, "LEVEL " + std::to_string(levelIDText + 1));
  SetText(loseLevelText, "LEVEL " + std::to_string(levelIDText + 1) + " LOSE");

  countDiamant = SavedKeys::DiamantCount.ReadIn(0, std::numeric_limits<int32_t>::max());
  RefreshWallet();
}

void WorldGeneration::Start() {
  if (ControllerFly::controller) controller = ControllerFly::controller;

  if (Follow::follow && Follow::follow->statePhone == Follow::StatePhone::IPad) {
    Show(TTSButtonStandart, false);
    Show(TTSButtonIPad, true);
  }

  // The shop button starts hidden and comes back only outside the NewBiomesNewHoles cohort, once
  // level 0 has been passed.
  Show(buttonShop, false);
  Show(visualSettingsStandart, false);
  if (CurrentCohort() == Cahort::NewBiomesNewHoles) {
    Show(visualSettingsAbTestNewHoles2, false);
    Show(visualSettingsAbTest1, true);
  } else {
    Show(visualSettingsAbTest1, false);
    Show(visualSettingsAbTestNewHoles2, true);
    // Overrides Awake, which shows this canvas from level 2 on.
    Show(canvasCrossPromo, false);
    if (levelIDText > 0) Show(buttonShop, true);
  }
  Show(visualStartStandart, true);
  Show(visualStartGolf, false);

  currentTimeScale = CurrentCohort() == Cahort::AllSpeed ? 1.2f : standartTimeScale;
  Time::timeScale = currentTimeScale;
  // Replaces the provisional 0.02 step set in Awake.
  Time::fixedDeltaTime = standartFixedTimestep;

  // Awake only creates the level object; its own loading is started here, once the time scale and
  // step are set.
  if (currentLevel) currentLevel->LoadLevel();
  Show(tutorialControlls, levelIDText < 2);
  // Needs exactly level 2 and a saved tutorial stage of at most 1, so the background no longer
  // appears once the tutorial is done.
  if (levelIDText == 2 && SavedKeys::UpgradeTutorial.Read() <= 1) Show(planeBackground, true);

  countMoneyLocal = 0.0f;
  SetText(moneyGameText, "0");

  PublisherServices& services = Services::publisher();
  services.ShowBanner();
  services.ShowConsentBanner();
  services.ReportGameStarted(LevelName());

  // The answer may come after a reload; it then finds no controller and is dropped.
  const ObjectHandle self = gameObject()->handle();
  // The callback captures a handle instead of `this`, and resolves it in whichever scene is
  // current when the answer arrives, because the object may be gone by then.
  Services::social().Init([self] {
    Scene* s = Scene::current();
    GameObject* obj = s ? s->Resolve(self) : nullptr;
    if (obj && !obj->destroyed())
      if (auto* wg = obj->GetComponent<WorldGeneration>()) wg->InitCallback();
  });

  StartUpdateNewSkin();
}

void WorldGeneration::Update() {
  sincePopUp_ += Time::deltaTime;
  FlushFlightPopUp();
  if (ABTests::DevToolsOn() && Input::GetKeyDown(KeyCode::Alpha5)) {
    // Developer aid of test builds: fills the new-skin box a step at a time.
    currentValueNewSkin += 0.1f;
    SavedKeys::CurrentValueNewSkin.Write(currentValueNewSkin);
  }
}

void WorldGeneration::OnDestroy() {
  // Only the registered object clears the pointer, so destroying a duplicate leaves the active
  // controller reachable.
  if (instance == this) instance = nullptr;
}

void WorldGeneration::InitCallback() {
  SocialNetwork& social = Services::social();
  if (social.IsInitialized())
    social.ActivateApp();
  else
    Log::Error("Failed to Initialize the social network SDK");
}

// ---- Start and panels -----------------------------------------------------

void WorldGeneration::StartGame() {
  // The tap that ended the previous scene load must not start this one.
  if (Time::timeSinceLevelLoad <= 0.5) return;
  // The state leaves Menu right after this check, so a second tap returns here and StartJump is
  // not called twice.
  if (state != GameState::Menu) return;
  state = GameState::Game;
  Show(panelMenu, false);
  if (!panels.empty()) Show(panels[0], true);
  if (controller) controller->StartJump();
  if (levelIDText == 0 && animationSliderBar) Show(animationSliderBar->gameObject(), false);
  Services::publisher().HideCrossPromo();
}

// Creates the level under this object and keeps its Level component. currentLevel becomes null if
// creation fails or the template's root has no Level, which is why Start checks it.
void WorldGeneration::LoadLevel(const Template& level) {
  if (!level) return;
  GameObject* obj = scene()->Instantiate(level, transform());
  currentLevel = obj ? obj->GetComponent<Level>() : nullptr;
}

// A negative cached index means unknown and triggers a scan; the reference then stores the result
// in the member. The scan does not stop at the first hit, so with panels 1 and 3 active it returns
// 3. With none active the result stays negative and the next call scans again.
int WorldGeneration::GetIDActivePanel(Panel panel) {
  std::vector<GameObject*>& list = panel == Panel::Default ? panels : additionalPanels;
  int& cached = panel == Panel::Default ? IDActiveDefaultPanel : IDActiveAdditionalPanel;
  if (cached < 0)
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] && list[i]->activeSelf()) cached = static_cast<int>(i);
  return cached;
}

void WorldGeneration::ShowPanel(int IDPanel, Panel panel) {
  std::vector<GameObject*>& list = panel == Panel::Default ? panels : additionalPanels;
  if (IDPanel < 0 || IDPanel >= static_cast<int>(list.size())) return;
  if (panel == Panel::Additional) {
    // Under an end panel only the panel's figures show: the flight's distance
    // label would sit on the reward figure, its money figure beside the panel's.
    if (recordTextParent) recordTextParent->SetActive(false);
    Show(moneyGameParent, false);
    // The whole group is hidden without consulting the cached index, so a panel activated by other
    // means goes too.
    for (GameObject* p : list) Show(p, false);
    Show(list[static_cast<size_t>(IDPanel)], true);
    IDActiveAdditionalPanel = IDPanel;
  } else {
    const int shown = GetIDActivePanel(Panel::Default);
    // Hiding comes before showing so that asking for the panel already on display leaves it shown.
    if (shown >= 0) Show(list[static_cast<size_t>(shown)], false);
    Show(list[static_cast<size_t>(IDPanel)], true);
    IDActiveDefaultPanel = IDPanel;
  }
}

void WorldGeneration::HidePanel(Panel panel) {
  const int shown = GetIDActivePanel(panel);
  // A negative index is fine here: the overload skips the hiding and just resets the cache.
  HidePanel(shown, panel);
}

// The cached index is reset whichever panel was named, even one out of range, so the next
// GetIDActivePanel looks at the actual objects again.
void WorldGeneration::HidePanel(int IDPanel, Panel panel) {
  std::vector<GameObject*>& list = panel == Panel::Default ? panels : additionalPanels;
  if (IDPanel >= 0 && IDPanel < static_cast<int>(list.size())) Show(list[static_cast<size_t>(IDPanel)], false);
  (panel == Panel::Default ? IDActiveDefaultPanel : IDActiveAdditionalPanel) = -1;
}

// ---- Time scale -----------------------------------------------------------

void WorldGeneration::SetTimeScale(float t) {
  // Remembered as well as applied, so UpdateTimeGame can return to it after Time::timeScale has
  // been changed directly.
  currentTimeScale = t;
  Time::timeScale = t;
}

// Reapplies the last chosen scale together with the standard physics step; it does not alter
// currentTimeScale.
void WorldGeneration::UpdateTimeGame() {
  Time::timeScale = currentTimeScale;
  Time::fixedDeltaTime = standartFixedTimestep;
}

// ---- The first level's power-bar demonstration -----------------------------

Routine WorldGeneration::TutorialSliderBar() {
  // The tap-to-start button stays away until the demonstration has played.
  if (sliderBarImage) Show(sliderBarImage->gameObject(), true);
  Show(panelMenu, false);
  if (animationSliderBar) animationSliderBar->Stop();
  co_await WaitForSeconds(1.0);
  float length = 0.0f;
  if (animationSliderBar && animationSliderBar->Play(kPowerBarTutorialClip))
    length = animationSliderBar->ClipLength(kPowerBarTutorialClip);
  // Without an animation or its clip the length is still 0, so the menu returns after the first
  // wait instead of staying hidden.
  co_await WaitForSeconds(length);
  Show(panelMenu, true);
}

// ---- Helpers --------------------------------------------------------------

int32_t WorldGeneration::TruncToInt(double v) {
  if (!(v == v)) return 0;  // NaN
  constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(std::trunc(v), lo, hi));
}

// The amount is truncated before it is added, so 5 plus 2.9 makes 7. The sum is taken in 64 bits
// and then clamped: 2147483600 plus 100 stops at 2147483647 instead of wrapping to a negative
// wallet. A negative amount is subtracted, and the result is not held at zero.
int32_t WorldGeneration::SaturatingCredit(int32_t wallet, double amount) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  const int64_t sum = static_cast<int64_t>(wallet) + static_cast<int64_t>(TruncToInt(amount));
  return static_cast<int32_t>(std::clamp(sum, lo, hi));
}

// Without a controller the raw distance is returned unconverted.
float WorldGeneration::DisplayedDistance(float raw) const { return controller ? controller->GetDistance(raw) : raw; }

// Uses the zero-based number, so the level captioned "LEVEL 1" is reported as "Level 0".
std::string WorldGeneration::LevelName() const { return "Level " + std::to_string(levelIDText); }

void WorldGeneration::Haptic(HapticKind kind) const { Services::haptics().Play(kind); }
void WorldGeneration::Sound(SoundEffect effect, float pitch) const { Services::audio().Play(effect, pitch); }

// Pitch climbs 0.06 per step from 1.0 at x = 1 to 1.6 at x = 11; values outside 1..11 take the
// nearer end.
float WorldGeneration::FanfarePitch(int x) { return 1.0f + 0.06f * static_cast<float>(std::clamp(x, 1, 11) - 1); }
// Rises from 1.0 to 2.0 over the first second and then holds: 0.5 gives 1.5 and 3.0 still gives
// 2.0.
float WorldGeneration::CountTickPitch(float elapsed) { return 1.0f + std::clamp(elapsed, 0.0f, 1.0f); }
