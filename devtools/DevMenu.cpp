/*
 * Keeps the developer menu's state and puts it into force. The drawn window changes plain fields
 * and calls handlers, which push the values into the render settings, scene objects and saved
 * keys. Awake loads the saved keys into the fields and applies them, Start applies them once more,
 * and LateUpdate repeats what has to hold on every frame. Separate origin keys hold the values
 * that ResetParameters returns to. Saved keys carry the state over a scene reload, so a handler
 * writes them before it loads the scene.
 */
#include "devtools/DevMenu.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>

#include "devtools/DevMenuWindow.h"
#include "devtools/MaterialsManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/FrameLoop.h"
#include "flight/Follow.h"
#include "game/ABTests.h"
#include "game/GameTypes.h"
#include "game/SavedKeys.h"
#include "game/WorldGeneration.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "render/Renderer.h"
#include "settings/DeveloperHold.h"
#include "upgrades/UpgradeManager.h"

namespace {
// The fog fields and their keys hold distances divided by these scales: a fog start of 0.5 stands
// for 250 in the render settings. Changing a scale changes the meaning of values already saved.
constexpr float kFogStartScale = 500.0f;
constexpr float kFogEndScale = 1000.0f;
// The sky material's colours, top to horizon, and the saved keys that keep them.
constexpr const char* kSkyColors[] = {"_BgColor1", "_BgColor2", "_BgColor3"};
// Paired with kSkyColors by index. Loops run to the length of kSkyColors, so both arrays must keep
// the same order and length.
constexpr const StringKey* kSkyColorKeys[] = {&SavedKeys::SkyColor1, &SavedKeys::SkyColor2, &SavedKeys::SkyColor3};

void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

std::string OneDecimal(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", static_cast<double>(v));
  return b;
}

// %g drops trailing zeros, so 250.0 shows as "250" and 312.5 as "312.5".
std::string General(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
  return b;
}

// Value of one hex digit in either case, or -1 for any other character: 'B' becomes 'b', then 11.
// The cast to unsigned char matters because tolower is undefined for negative values other than
// EOF.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

bool DevMenu::On() { return ABTests::DevToolsOn(); }

// ---- Creation and start -----------------------------------------------------

void DevMenu::Awake() {
  if (!On()) return;
  // started is static and outlives a scene reload, so the button is back at once in later scenes.
  if (started) buttonDevMenu = true;
  if (!upgradeManager) upgradeManager = UpgradeManager::upgradeManager;
  devMenu = this;
  // The hook captures this menu, so OnDestroy has to remove it or it would draw through a dangling
  // pointer.
  overlay_ = Renderer::AddOverlay([this] { DrawDevMenuWindow(*this); });
  if (!skybox) skybox = RenderSettings::skybox;
  // Copied before SetupAllSettigns applies the saved sky colours; taken later, the pristine copy
  // would already contain the developer's edits.
  if (skybox && !skyboxBackup) skyboxBackup = std::make_shared<Material>(*skybox);
  // Runs before any saved fog is applied, so the origins record the scene's own fog.
  SaveOrigins();
  SetupAllSettigns();
  UpdateMoneyInfo();
  // The two slider calls read back the fog that SetupAllSettigns has just put into force. Run
  // before it, they would overwrite the saved fog with the scene's values.
  SetFogStartSlider();
  SetFogEndSlider();
  UpdateInfo();
  if (SavedKeys::IsDevMenuStarted.Read() == 1) {
    canvas = true;
    buttonDevMenu = true;
    OpenPanel(-1);
  }
}

void DevMenu::Start() {
  if (!On()) return;
  started = true;
  buttonDevMenu = SavedKeys::DevMenu.Read() != 0 || buttonDevMenu;
  // The present pose becomes the base that the slider offsets are added to, which is why the
  // sliders are zeroed below.
  if (cameraOffcetTrasform) {
    cameraPos = cameraOffcetTrasform->localPosition;
    cameraRot = cameraOffcetTrasform->localEulerAngles();
  }
  if (followCamera) cameraFov = followCamera->fovCameraOffcet;
  slidersPos = {0, 0, 0};
  slidersRot = {0, 0, 0};
  sliderFOV = 0;
  dropdownLOL.clear();
  for (int c = 0; c < kCahortCount; ++c) dropdownLOL.emplace_back(CahortName(static_cast<Cahort>(c)));
  // A saved cohort outside the list is pulled to the nearest valid option, since the value also
  // serves as an index into the names.
  dropdownValue = std::clamp(SavedKeys::IdCahortTest.Read(), 0, kCahortCount - 1);
  colorPickerShown = false;
  qualityText = "QUALITY: Default";
  // The menu starts after the rest of the scene: what the saved settings say
  // stays in force over the scene's own first-frame set-up.
  ApplyRestoredToggles();
}

void DevMenu::OnDestroy() {
  if (overlay_) Renderer::RemoveOverlay(overlay_);
  overlay_ = 0;
  // A newer menu may already have registered itself, and its pointer must survive the end of this
  // one.
  if (devMenu == this) devMenu = nullptr;
}

// ---- The hold -----------------------------------------------------------------

void DevMenu::HoldOpenButton() {
  if (!On() || canvas) return;
  onTapOpenDevMenu = true;
  holdOpenTimer = 0;
}

void DevMenu::HoldOpenButtonUp() {
  holdOpenTimer = 0;
  onTapOpenDevMenu = false;
}

// ---- Per frame ------------------------------------------------------------------

void DevMenu::Update() {
  if (!On()) return;
  if (toggleThumbTracking) thumbPosition = Input::mousePosition();
  if (onTapOpenDevMenu && !canvas) {
    // Real time: a game paused at time scale 0 still opens the menu.
    holdOpenTimer += Time::unscaledDeltaTime;
    // The saved flag makes the next menu's Awake open the window by itself after a reload.
    if (holdOpenTimer > kDeveloperHoldSeconds) {
      canvas = true;
      SavedKeys::IsDevMenuStarted.Write(1);
      onTapOpenDevMenu = false;
    }
  }
}

void DevMenu::LateUpdate() {
  if (!On()) return;
  // The camera is driven only while its panel shows; with another panel open, the last values
  // written here stay as they are.
  if (shownPanel == kCameraPanel) {
    if (cameraOffcetTrasform) {
      Transform* t = cameraOffcetTrasform;
      // Computed from the stored base each frame, not from the current position, so an offset of 2
      // stays 2 and does not add up over frames.
      t->SetLocalPosition(cameraPos + Vector3(slidersPos[0], slidersPos[1], slidersPos[2]));
      t->SetLocalEulerAngles(cameraRot + Vector3(slidersRot[0], slidersRot[1], slidersRot[2]));
      const Vector3 rot = t->localEulerAngles();
      for (int i = 0; i < 3; ++i) {
        slidersPosLabel[static_cast<size_t>(i)] = OneDecimal(t->localPosition[i]);
        slidersRotLabel[static_cast<size_t>(i)] = OneDecimal(rot[i]);
      }
    }
    if (followCamera) {
      followCamera->fovCameraOffcet = cameraFov + sliderFOV;
      sliderFOVLabel = OneDecimal(followCamera->fovCameraOffcet);
    }
  }
  // Visibility is applied again every frame, so a changed toggle takes effect even if no handler
  // was called.
  Show(thumbTracking, toggleThumbTracking);
  for (GameObject* o : UIPanels1) Show(o, toggleUI1);
  for (GameObject* o : UIPanels2) Show(o, toggleUI2);
  for (GameObject* o : UIPanels3) Show(o, toggleUI3);
  Show(fpsCounterObject, m_isFPSCounterActive);
  // The sky moves the fog end with the camera's height every frame; the
  // developer's own fog end wins while it is set.
  if (fogEndOverride_) RenderSettings::fogEndDistance = fogEnd * kFogEndScale;
}

// ---- Panels and origins -----------------------------------------------------------

void DevMenu::OpenPanel(int openPanelID) {
  // Starts from no panel, so a negative id or one of kPanelCount and above leaves every panel
  // closed. A negative id also clears the hold timer.
  shownPanel = -1;
  if (openPanelID < 0) holdOpenTimer = 0;
  else if (openPanelID < kPanelCount) shownPanel = openPanelID;
  SavedKeys::DevMenu.Write(1);
  buttonDevMenu = true;
}

void DevMenu::SaveOrigins() {
  // Origins are taken once per set of saved data. A second pass could record fog the developer has
  // already changed as the scene's own.
  if (SavedKeys::StartedBefore.Read() != 0) return;
  SavedKeys::StartedBefore.Write(1);
  SavedKeys::ReplaceCharacterOrigin.Write(0);
  SavedKeys::FpsCounterOrigin.Write(0);
  SavedKeys::FogStartOrigin.Write(RenderSettings::fogStartDistance / kFogStartScale);
  SavedKeys::FogEndOrigin.Write(RenderSettings::fogEndDistance / kFogEndScale);
  SavedKeys::IsGuiEnabled.Write(1);
  SavedKeys::ThumbTrackingOrigin.Write(0);
  SavedKeys::FogColorOriginR.Write(RenderSettings::fogColor.r);
  SavedKeys::FogColorOriginG.Write(RenderSettings::fogColor.g);
  SavedKeys::FogColorOriginB.Write(RenderSettings::fogColor.b);
  SavedKeys::MenuUIOrigin.Write(1);
  SavedKeys::CrosspromoOrigin.Write(1);
  // Fills the working keys from the origins just written, so it has to come after them.
  ResetParameters();
}

// Works through the saved keys: the origins are copied over the working keys first, then
// SetupAllSettigns loads and applies them as at creation.
void DevMenu::ResetParameters() {
  SavedKeys::ReplaceCharacter.Write(SavedKeys::ReplaceCharacterOrigin.Read());
  SavedKeys::FpsCounter.Write(SavedKeys::FpsCounterOrigin.Read());
  SavedKeys::FogStart.Write(SavedKeys::FogStartOrigin.Read());
  SavedKeys::FogEnd.Write(SavedKeys::FogEndOrigin.Read());
  SavedKeys::ThumbTracking.Write(SavedKeys::ThumbTrackingOrigin.Read());
  SavedKeys::MenuUI.Write(SavedKeys::MenuUIOrigin.Read());
  SavedKeys::Crosspromo.Write(SavedKeys::CrosspromoOrigin.Read());
  SavedKeys::IsGuiEnabled.Write(1);
  SavedKeys::FogColor.Write(SavedKeys::FogColorOrigin.Read());
  // An empty text does not parse as a colour, so ApplySavedSkyColors skips that key.
  for (const StringKey* k : kSkyColorKeys) k->Write("");
  SavedKeys::DevMoneyLevel.Write(0);
  SavedKeys::DevJumpLevel.Write(0);
  // The live wallet too: emptying only the saved one would let the next
  // credit write the old total back.
  if (WorldGeneration::instance) WorldGeneration::instance->ResetWallet();
  else SavedKeys::DiamantCount.Write(0);
  // The origin fog end is the scene's own: the sky's per-height fog takes over again.
  fogEndOverride_ = false;
  SetupAllSettigns();
  UpdateMoneyInfo();
  SetFogStartSlider();
  SetFogEndSlider();
  UpdateInfo();
  toggleFPS = SavedKeys::FpsCounter.Read() == 1;
}

void DevMenu::SetupAllSettigns() {
  replaceCharacter = SavedKeys::ReplaceCharacter.Read() == 1;
  toggleFPS = SavedKeys::FpsCounter.Read() == 1;
  // 0 counts as not set, and the field then keeps its present value.
  if (const float s = SavedKeys::FogStart.Read(); s != 0) fogStart = s;
  if (const float e = SavedKeys::FogEnd.Read(); e != 0) fogEnd = e;
  menuUI = SavedKeys::MenuUI.Read() == 1;
  UpdateFogInfo();
  toggleUI1 = SavedKeys::IsGuiEnabled.Read() == 1;
  Show(plusOne, toggleUI1);
  toggleUI3 = SavedKeys::Crosspromo.Read() == 1;
  Show(crossPromo, toggleUI3);
  toggleThumbTracking = SavedKeys::ThumbTracking.Read() == 1;
  RenderSettings::fog = true;
  Color c;
  if (ParseHtmlColor(SavedKeys::FogColor.Read(), c)) {
    RenderSettings::fogColor = c;
    fogColorHex = SavedKeys::FogColor.Read();
  } else {
    fogColorHex = ToHtmlColor(RenderSettings::fogColor);  // the field starts at the colour in force
  }
  // Comes last because it applies the fields loaded above.
  ApplyRestoredToggles();
}

// What the toggles and sliders now say is put into force, not only shown.
void DevMenu::ApplyRestoredToggles() {
  if (SavedKeys::FogStart.Read() != 0) RenderSettings::fogStartDistance = fogStart * kFogStartScale;
  if (SavedKeys::FogEnd.Read() != 0) {
    RenderSettings::fogEndDistance = fogEnd * kFogEndScale;
    // A saved fog end equal to the origin is no override, so the sky keeps control of it. The
    // small tolerance absorbs rounding from multiplying and dividing by the scale.
    fogEndOverride_ = std::abs(fogEnd - SavedKeys::FogEndOrigin.Read()) > 1e-6f;
  }
  ApplySavedSkyColors();
  ShowSubstitute();
  Show(MainMenuUI, menuUI);
  Show(gui, toggleUI1);
  m_isFPSCounterActive = toggleFPS;
}

void DevMenu::ApplySavedSkyColors() {
  // Keys that are empty or do not parse leave the material's colour as it is.
  if (!skybox) return;
  for (size_t i = 0; i < std::size(kSkyColors); ++i)
    if (Color c; ParseHtmlColor(kSkyColorKeys[i]->Read(), c)) skybox->SetColor(kSkyColors[i], c);
}

void DevMenu::UpdateMoneyInfo() {
  moneyCount = "MONEY \n" + std::to_string(SavedKeys::DiamantCount.Read());
}

void DevMenu::UpdateInfo() {
  cashLevel = "MONEY LEVEL: " + std::to_string(SavedKeys::DevMoneyLevel.Read());
  jumpLevel = "JUMP LEVEL: " + std::to_string(SavedKeys::DevJumpLevel.Read());
}

// ---- Fog -----------------------------------------------------------------------------

void DevMenu::SetFogStart() {
  RenderSettings::fogStartDistance = fogStart * kFogStartScale;
  SavedKeys::FogStart.Write(fogStart);
  UpdateFogInfo();
}

void DevMenu::SetFogEnd() {
  RenderSettings::fogEndDistance = fogEnd * kFogEndScale;
  SavedKeys::FogEnd.Write(fogEnd);
  // From here LateUpdate holds this fog end each frame, until ResetParameters clears the flag.
  fogEndOverride_ = true;
  UpdateFogInfo();
}

// The reverse of SetFogStart: the distance in force sets the slider and is saved.
void DevMenu::SetFogStartSlider() {
  fogStart = RenderSettings::fogStartDistance / kFogStartScale;
  SavedKeys::FogStart.Write(fogStart);
  UpdateFogInfo();
}

// Leaves fogEndOverride_ alone, because reading the present distance is not a choice by the
// developer.
void DevMenu::SetFogEndSlider() {
  fogEnd = RenderSettings::fogEndDistance / kFogEndScale;
  SavedKeys::FogEnd.Write(fogEnd);
  UpdateFogInfo();
}

void DevMenu::UpdateFogInfo() {
  fogStartInfo = General(fogStart * kFogStartScale);
  fogEndInfo = General(fogEnd * kFogEndScale);
}

void DevMenu::SetFogColor() {
  RenderSettings::fog = true;
  Color c;
  // Half-typed text fails to parse, so neither the colours in force nor the saved ones change.
  if (!ParseHtmlColor(fogColorHex, c)) return;
  RenderSettings::fogColor = c;
  // The fog colour is given to all three sky colours, so sky and fog match; SetSkyColor can then
  // change them one by one.
  if (skybox)
    for (const char* p : kSkyColors) skybox->SetColor(p, c);
  SavedKeys::FogColor.Write(fogColorHex);
  SaveSkyColors();
}

void DevMenu::SetSkyColor(int index, Color c) {
  if (!skybox || index < 0 || index >= static_cast<int>(std::size(kSkyColors))) return;
  skybox->SetColor(kSkyColors[index], c);
  SaveSkyColors();
}

void DevMenu::SaveSkyColors() {
  if (!skybox) return;
  for (size_t i = 0; i < std::size(kSkyColors); ++i) {
    const Color c = skybox->GetColor(kSkyColors[i]);
    // The scene's own colour stays unsaved, so a retuned sky shows after a reset.
    const bool own = skyboxBackup && ToHtmlColor(skyboxBackup->GetColor(kSkyColors[i])) == ToHtmlColor(c);
    // The comparison is made on the hex texts, so differences too small for 8 bits per channel, or
    // in alpha alone, count as the scene's own colour.
    kSkyColorKeys[i]->Write(own ? "" : ToHtmlColor(c));
  }
}

void DevMenu::OpenFogColorPicker() {
  fogColorPicker = true;
  canvas = false;
}

void DevMenu::ClosePicker() {
  colorPickerShown = false;
  // The fog picker's way back: it closes and the menu shows again.
  if (fogColorPicker) {
    fogColorPicker = false;
    canvas = true;
  }
}

// Returns false and leaves out untouched when the text is not a colour. Names must match exactly
// in lower case, while hex digits may be in either case.
bool DevMenu::ParseHtmlColor(const std::string& text, Color& out) {
  struct Named {
    const char* name;
    Color c;
  };
  static const Named kNames[] = {{"red", {1, 0, 0, 1}},   {"green", {0, 1, 0, 1}}, {"blue", {0, 0, 1, 1}},
                                 {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}}, {"yellow", {1, 0.92f, 0.016f, 1}},
                                 {"cyan", {0, 1, 1, 1}},  {"magenta", {1, 0, 1, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                 {"grey", {0.5f, 0.5f, 0.5f, 1}}};
  for (const Named& n : kNames)
    if (text == n.name) {
      out = n.c;
      return true;
    }
  if (text.size() < 2 || text[0] != '#') return false;
  const std::string h = text.substr(1);
  // Alpha starts at 255, so the forms without an alpha part give an opaque colour.
  std::array<int, 4> v{0, 0, 0, 255};
  // Reads channel i from width digits, or gives -1 at the first bad digit.
  auto digits = [&](size_t i, size_t width) {
    int x = 0;
    for (size_t k = 0; k < width; ++k) {
      const int d = Hex(h[i * width + k]);
      if (d < 0) return -1;
      x = x * 16 + d;
    }
    // A single digit is doubled, since x * 17 equals x * 16 + x: in "#F80" the 8 becomes 136, just
    // as "88" would.
    return width == 1 ? x * 17 : x;
  };
  // n is the number of channels and width the digits in each: "#FF8000" has six digits, so n = 3
  // and width = 2, giving 255, 128 and 0.
  size_t n = 0, width = 0;
  if (h.size() == 3 || h.size() == 4) n = h.size(), width = 1;
  else if (h.size() == 6 || h.size() == 8) n = h.size() / 2, width = 2;
  else return false;
  for (size_t i = 0; i < n; ++i) {
    const int x = digits(i, width);
    if (x < 0) return false;
    v[i] = x;
  }
  out = Color(v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f);
  return true;
}

std::string DevMenu::ToHtmlColor(Color c) {
  // Clamping keeps each channel to two hex digits, even for colours brighter than 1. For example,
  // 0.5 gives 127.5, which rounds to 128 and prints as 80. Alpha is not written.
  auto b = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  char s[16];
  std::snprintf(s, sizeof s, "#%02X%02X%02X", b(c.r), b(c.g), b(c.b));
  return s;
}

// ---- Toggles -----------------------------------------------------------------------------

void DevMenu::PauseGame() {
  // Un-pausing gives back the time scale in force before the pause (a cohort's
  // own speed, a slow-motion window), not a flat 1.
  if (togglePause && !paused_) {
    // The paused_ test protects this value: a repeated call while paused would otherwise store 0,
    // and the game could never resume.
    timeScaleBeforePause_ = Time::timeScale;
    paused_ = true;
    Time::timeScale = 0;
  } else if (!togglePause && paused_) {
    paused_ = false;
    Time::timeScale = timeScaleBeforePause_;
  }
}

void DevMenu::ShowSubstitute() {
  if (character) {
    // Gathered afresh on each call, so pointers from an earlier look are not used again. Without a
    // character, the list is used as it stands.
    characterToDisable.clear();
    character->GetComponentsInChildren<MeshRenderer>(characterToDisable, true);
  }
  // The substitute may sit below the character and so be in the list; its own renderer is skipped,
  // or it would be hidden along with the character.
  for (MeshRenderer* r : characterToDisable)
    if (r && (!replaceObj || r->gameObject() != replaceObj)) r->SetEnabled(!replaceCharacter);
  Show(replaceObj, replaceCharacter);
}

void DevMenu::ReplaceCharacter() {
  ShowSubstitute();
  SavedKeys::ReplaceCharacter.Write(replaceCharacter ? 1 : 0);
}

void DevMenu::SetMenuUI() {
  Show(MainMenuUI, menuUI);
  SavedKeys::MenuUI.Write(menuUI ? 1 : 0);
}

void DevMenu::SetGUI() {
  Show(gui, toggleUI1);
  Show(plusOne, toggleUI1);
  SavedKeys::IsGuiEnabled.Write(toggleUI1 ? 1 : 0);
}

void DevMenu::SetCrosspromo() {
  SetCrossPromo();
  SavedKeys::Crosspromo.Write(toggleUI3 ? 1 : 0);
}

void DevMenu::SetCrossPromo() { Show(crossPromo, toggleUI3); }

void DevMenu::EnableFpsCounter() {
  m_isFPSCounterActive = toggleFPS;
  Show(fpsCounterObject, m_isFPSCounterActive);
  SavedKeys::FpsCounter.Write(toggleFPS ? 1 : 0);
}

void DevMenu::ThumbTracking() { SavedKeys::ThumbTracking.Write(toggleThumbTracking ? 1 : 0); }

// ---- Carts and money -----------------------------------------------------------------------

void DevMenu::AddJumpLevel(int v) {
  // A counter below 0 would ask the cart for a level it never had.
  const int level = std::max(0, SavedKeys::DevJumpLevel.Read() + v);
  // The clamped level is saved and passed on, so a saved 2 with v = -3 gives 0 in both places.
  SavedKeys::DevJumpLevel.Write(level);
  if (upgradeManager) upgradeManager->NextUpgradeDev(0, level);
  UpdateInfo();
}

void DevMenu::AddMoneyLevel(int v) {
  const int level = std::max(0, SavedKeys::DevMoneyLevel.Read() + v);
  SavedKeys::DevMoneyLevel.Write(level);
  if (upgradeManager) upgradeManager->NextUpgradeDev(2, level);
  UpdateInfo();
}

// ---- Cohort and reloads ------------------------------------------------------------------

void DevMenu::ResetAllMats() {
  SavedKeys::AreMaterialsChanged.Write(0);
  // The tools restore their materials before the sky is copied back, so the sky's pristine copy
  // has the last word.
  if (MaterialsManager::Instance) MaterialsManager::Instance->DropAll();
  if (skybox && skyboxBackup) skybox->CopyPropertiesFromMaterial(*skyboxBackup);
  // The sky now equals its backup, so this empties the saved sky keys and the reloaded scene keeps
  // its own colours. Without a backup, the present colours are saved.
  SaveSkyColors();
  SavedKeys::FogColor.Write(SavedKeys::FogColorOrigin.Read());
  RenderSettings::fogColor = Color(SavedKeys::FogColorOriginR.Read(), SavedKeys::FogColorOriginG.Read(),
                                   SavedKeys::FogColorOriginB.Read(), 1);
  SceneManager::LoadScene();
}

void DevMenu::ClearAllPrefs() {
  // This also removes StartedBefore, so the menu created after the reload records fresh origins.
  PlayerPrefs::DeleteAll();
  SceneManager::LoadScene();
}

void DevMenu::ReloadGame() { SceneManager::LoadScene(); }

void DevMenu::LoadABTest() {
  // The options were added in cohort order, so the chosen index is the cohort's value. Writing the
  // DevMenu key brings the menu button back after the reload.
  SavedKeys::IdCahortTest.Write(dropdownValue);
  SavedKeys::DevMenu.Write(1);
  SceneManager::LoadScene();
  Log::Error("AB TEST LOAD");
}
