// The developer menu's window: one row of panel buttons, the shown panel's
// controls, the fog colour picker (with its way back to the menu), the
// on-screen button that opens the menu again, the frame-rate counter and the
// touch marker (drawn over everything and never a tap target).
#include "devtools/DevMenuWindow.h"

#include <imgui.h>

#include <array>
#include <cstdio>
#include <string>

#include "devtools/ButtonColor.h"
#include "devtools/DevMenu.h"
#include "devtools/DevMenuCamera.h"
#include "devtools/DevMenuGameSettings.h"
#include "devtools/EnableDevButton.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "platform/ImGuiSupport.h"
#include "render/RenderSettings.h"

namespace {
// Indexed by the panel id that Menu() passes to OpenPanel(), so the names must stand in id order.
// A name left out would be a null pointer handed to ImGui::Button.
constexpr std::array<const char*, DevMenu::kPanelCount> kPanelNames = {"Interface", "Camera", "Fog & sky", "Cohort",
                                                                       "Carts", "Resets", "Tools"};

// Turns pixels with the origin at the bottom left into ImGui points with the origin at the top
// left. The flip comes before the scaling because the height is in pixels too: at height 1000 and
// 0.5 points per pixel, y = 900 gives 50.
ImVec2 ToPoints(Vector2 pixels) {
  const float ppp = ImGuiSupport::PointsPerPixel();
  return ImVec2(pixels.x * ppp, (static_cast<float>(Screen::height) - pixels.y) * ppp);
}

// The checkbox has already stored the new value when the handler runs, which is why handlers take
// no argument. With a null handler the flag is only stored.
void Toggle(const char* label, bool& value, DevMenu& m, void (DevMenu::*handler)()) {
  if (ImGui::Checkbox(label, &value) && handler) (m.*handler)();
}

// Both rows of the carts panel use the same four button labels. The pushed id keeps them apart, as
// ImGui tells controls by label within the id stack.
void Steps(const char* id, DevMenu& m, void (DevMenu::*add)(int)) {
  ImGui::PushID(id);
  for (int step : {-5, -1, 1, 5}) {
    char b[8];
    std::snprintf(b, sizeof b, "%+d", step);
    if (ImGui::Button(b)) (m.*add)(step);
    ImGui::SameLine();
  }
  // The loop leaves a SameLine() pending after "+5"; this ends the row so that the next control
  // starts on its own line.
  ImGui::NewLine();
  ImGui::PopID();
}

void InterfacePanel(DevMenu& m) {
  Toggle("Interface", m.toggleUI1, m, &DevMenu::SetGUI);
  Toggle("Interface group 2", m.toggleUI2, m, nullptr);
  Toggle("Cross-promotion", m.toggleUI3, m, &DevMenu::SetCrosspromo);
  Toggle("Main menu", m.menuUI, m, &DevMenu::SetMenuUI);
  Toggle("Substitute character", m.replaceCharacter, m, &DevMenu::ReplaceCharacter);
  Toggle("Touch marker", m.toggleThumbTracking, m, &DevMenu::ThumbTracking);
  Toggle("FPS counter", m.toggleFPS, m, &DevMenu::EnableFpsCounter);
  Toggle("Pause", m.togglePause, m, &DevMenu::PauseGame);
  ImGui::TextUnformatted(m.qualityText.c_str());
}

// The position, angle and FOV sliders call no handler: they only store values, which the menu
// applies in its own frame update while this panel is the shown one. The follow offset belongs to
// another object and is pushed by UpdateOffset().
void CameraPanel(DevMenu& m) {
  static constexpr const char* kAxes[3] = {"x", "y", "z"};
  for (size_t i = 0; i < 3; ++i) {
    ImGui::PushID(static_cast<int>(i));
    ImGui::SliderFloat("##pos", &m.slidersPos[i], -20.0f, 20.0f, "%.1f");
    ImGui::SameLine();
    ImGui::Text("position %s %s", kAxes[i], m.slidersPosLabel[i].c_str());
    ImGui::PopID();
  }
  for (size_t i = 0; i < 3; ++i) {
    ImGui::PushID(static_cast<int>(i + 3));
    ImGui::SliderFloat("##rot", &m.slidersRot[i], -180.0f, 180.0f, "%.1f");
    ImGui::SameLine();
    ImGui::Text("angle %s %s", kAxes[i], m.slidersRotLabel[i].c_str());
    ImGui::PopID();
  }
  ImGui::SliderFloat("##fov", &m.sliderFOV, -40.0f, 40.0f, "%.1f");
  ImGui::SameLine();
  ImGui::Text("FOV %s", m.sliderFOVLabel.c_str());
  if (DevMenuCamera* c = m.menuCamera) {
    ImGui::Separator();
    ImGui::TextUnformatted("Follow offset");
    bool changed = ImGui::SliderFloat("offset x", &c->posX, -20.0f, 20.0f, "%.1f");
    // The non-short-circuit |= matters: with || a change of x would skip the calls for y and z,
    // and those sliders would vanish for that frame.
    changed |= ImGui::SliderFloat("offset y", &c->posY, -20.0f, 20.0f, "%.1f");
    changed |= ImGui::SliderFloat("offset z", &c->posZ, -20.0f, 20.0f, "%.1f");
    if (changed) c->UpdateOffset();
  }
}

void FogPanel(DevMenu& m) {
  if (ImGui::SliderFloat("##fogStart", &m.fogStart, 0.0f, 1.0f, "%.3f")) m.SetFogStart();
  ImGui::SameLine();
  ImGui::Text("fog start %s", m.fogStartInfo.c_str());
  if (ImGui::SliderFloat("##fogEnd", &m.fogEnd, 0.0f, 1.0f, "%.3f")) m.SetFogEnd();
  ImGui::SameLine();
  ImGui::Text("fog end %s", m.fogEndInfo.c_str());
  // The field's own text while typing; it takes the menu's text whenever that
  // changes elsewhere (the picker, a reset).
  static std::array<char, 32> hex{};
  static std::string shown;
  // `shown` is the menu text last copied into the field. Unfinished typing leaves fogColorHex
  // alone, so the two stay equal and the typing is not overwritten. Text over 31 characters is cut
  // to fit.
  if (shown != m.fogColorHex) {
    shown = m.fogColorHex;
    std::snprintf(hex.data(), hex.size(), "%s", shown.c_str());
  }
  // True only on Enter, so a half-typed colour never reaches SetFogColor().
  if (ImGui::InputText("fog colour (#RRGGBB)", hex.data(), hex.size(), ImGuiInputTextFlags_EnterReturnsTrue)) {
    m.fogColorHex = hex.data();
    m.SetFogColor();
  }
  if (ImGui::Button("Fog colour picker")) m.OpenFogColorPicker();
  if (m.skybox) {
    ImGui::Separator();
    ImGui::TextUnformatted("Sky");
    const char* names[] = {"_BgColor1", "_BgColor2", "_BgColor3"};
    for (int i = 0; i < 3; ++i) {
      Color c = m.skybox->GetColor(names[i]);
      // The colour is read from the material anew each frame, so changes made elsewhere show here.
      // ColorEdit3 writes three floats from &c.r on, which needs r, g and b to lie next to each
      // other in Color; alpha stays as read.
      if (ImGui::ColorEdit3(names[i], &c.r)) m.SetSkyColor(i, c);
    }
  }
}

void CohortPanel(DevMenu& m) {
  // Must come before the range check below, which falls back to index 0 and so needs at least one
  // entry.
  if (m.dropdownLOL.empty()) return;
  const int n = static_cast<int>(m.dropdownLOL.size());
  if (m.dropdownValue < 0 || m.dropdownValue >= n) m.dropdownValue = 0;
  if (ImGui::BeginCombo("cohort", m.dropdownLOL[static_cast<size_t>(m.dropdownValue)].c_str())) {
    // Picking the cohort that is already current does nothing. For another one the index is stored
    // first, because LoadABTest() takes no argument.
    for (int i = 0; i < n; ++i)
      if (ImGui::Selectable(m.dropdownLOL[static_cast<size_t>(i)].c_str(), i == m.dropdownValue) &&
          i != m.dropdownValue) {
        m.dropdownValue = i;
        m.LoadABTest();
      }
    ImGui::EndCombo();
  }
}

void CartsPanel(DevMenu& m) {
  ImGui::TextUnformatted(m.jumpLevel.c_str());
  Steps("jump", m, &DevMenu::AddJumpLevel);
  ImGui::TextUnformatted(m.cashLevel.c_str());
  Steps("cash", m, &DevMenu::AddMoneyLevel);
  m.UpdateMoneyInfo();
  ImGui::TextUnformatted(m.moneyCount.c_str());
}

void ResetPanel(DevMenu& m) {
  if (ImGui::Button("Reset parameters")) m.ResetParameters();
  if (ImGui::Button("Reset all materials")) m.ResetAllMats();
  if (ImGui::Button("Clear all progress")) m.ClearAllPrefs();
  if (ImGui::Button("Reload")) m.ReloadGame();
}

void ToolsPanel(DevMenu& m) {
  for (ButtonColor* b : m.colorTools) {
    if (!b || !b->material) continue;
    // Tools repeat the "Drop" label and may share colour names, so each one's address serves as
    // its id scope.
    ImGui::PushID(b);
    ImGui::TextUnformatted(b->material->name.c_str());
    // Stops at the shorter of the two lists, so a name without a colour, or the reverse, is not
    // drawn.
    for (size_t i = 0; i < b->nameMaterial.size() && i < b->images.size(); ++i) {
      const Color c = b->images[i];
      if (ImGui::ColorButton(b->nameMaterial[i].c_str(), ImVec4(c.r, c.g, c.b, c.a))) b->SetColor(static_cast<int>(i));
      ImGui::SameLine();
    }
    if (ImGui::Button("Drop")) b->Drop();
    ImGui::PopID();
  }
  if (m.colorPickerShown) {
    // Edits only m.colorPicker, all four floats of it; the tool chosen by SetColor() picks the
    // value up in a later frame.
    ImGui::ColorPicker4("material colour", &m.colorPicker.r);
    if (ImGui::Button("Close picker")) m.ClosePicker();
  }
  if (DevMenuGameSettings* g = m.gameSettings) {
    ImGui::Separator();
    ImGui::TextUnformatted(g->levelIDText.c_str());
    if (ImGui::Button("Level -")) g->SubtractLevel();
    ImGui::SameLine();
    if (ImGui::Button("Level +")) g->AddLevel();
    // The "%.0f" format also rounds the stored value, so the slider yields whole numbers from 0 to
    // 5.
    if (ImGui::SliderFloat("##visual", &g->archerSlider, 0.0f, 5.0f, "%.0f")) g->ChangeVisualType();
    ImGui::SameLine();
    ImGui::TextUnformatted(g->archerIDText.c_str());
    if (ImGui::SliderFloat("##infantry", &g->infantrySlider, 0.0f, 5.0f, "%.0f")) g->ChangeInfantryType();
    ImGui::SameLine();
    ImGui::TextUnformatted(g->infantryIDText.c_str());
    if (ImGui::Button("Reset visual")) g->ResetVisual();
    ImGui::SameLine();
    if (ImGui::Button("Load settings")) g->LoadSettings();
  }
  if (EnableDevButton* d = m.devButton) {
    // Works on a copy because EnableDevMenu() sets `toggle` itself, together with the saved key
    // and the image flag, which keeps the three in step.
    bool on = d->toggle;
    if (ImGui::Checkbox("On-screen DEV button", &on)) d->EnableDevMenu(on);
  }
}

void Menu(DevMenu& m) {
  const ImGuiIO& io = ImGui::GetIO();
  // Placed and sized on appearing only, so the window can be dragged afterwards. A height of 0
  // fits it to its content.
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.03f, io.DisplaySize.y * 0.06f), ImGuiCond_Appearing);
  ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x * 0.94f, 0), ImGuiCond_Appearing);
  bool open = true;
  if (ImGui::Begin("DEVELOPER MENU", &open, ImGuiWindowFlags_AlwaysAutoResize)) {
    for (int i = 0; i < DevMenu::kPanelCount; ++i) {
      // Four buttons to a row: indices 0 to 3 share the first, and index 4 starts the second.
      if (i > 0 && i % 4 != 0) ImGui::SameLine();
      // Taken once, before the button, because OpenPanel() changes shownPanel in between and the
      // style push and pop must still match. Pressing the shown panel's button passes -1, which
      // hides it.
      const bool shown = m.shownPanel == i;
      if (shown) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
      if (ImGui::Button(kPanelNames[static_cast<size_t>(i)])) m.OpenPanel(shown ? -1 : i);
      if (shown) ImGui::PopStyleColor();
    }
    ImGui::Separator();
    switch (m.shownPanel) {
      case DevMenu::kInterfacePanel: InterfacePanel(m); break;
      case DevMenu::kCameraPanel: CameraPanel(m); break;
      case DevMenu::kFogPanel: FogPanel(m); break;
      case DevMenu::kCohortPanel: CohortPanel(m); break;
      case DevMenu::kCartsPanel: CartsPanel(m); break;
      case DevMenu::kResetPanel: ResetPanel(m); break;
      case DevMenu::kToolsPanel: ToolsPanel(m); break;
      default: break;
    }
  }
  // End() is due even when Begin() returned false for a collapsed window, unlike EndCombo(), which
  // is called only after a true BeginCombo().
  ImGui::End();
  if (!open) m.CloseMenu();
}

void FogPicker(DevMenu& m) {
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.1f, io.DisplaySize.y * 0.1f), ImGuiCond_Appearing);
  if (ImGui::Begin("FOG COLOUR", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    Color c = RenderSettings::fogColor;
    if (ImGui::ColorPicker3("fog", &c.r)) {
      // Goes through the same text and handler as the typed colour, so the field in the fog panel
      // follows the picker.
      m.fogColorHex = DevMenu::ToHtmlColor(c);
      m.SetFogColor();
    }
    if (ImGui::Button("Back to the menu")) m.ClosePicker();
  }
  ImGui::End();
}
}  // namespace

void DrawDevMenuWindow(DevMenu& m) {
  if (!ImGuiSupport::inFrame()) return;
  if (m.canvas) Menu(m);
  if (m.fogColorPicker) FogPicker(m);
  // A scene without the EnableDevButton component counts as having the button visible.
  const bool buttonImage = !m.devButton || m.devButton->visualDevButton;
  if (!m.canvas && !m.fogColorPicker && m.buttonDevMenu && buttonImage) {
    const ImGuiIO& io = ImGui::GetIO();
    // The pivot (1, 0.5) pins the middle of the window's right edge 8 points from the screen's
    // right side, whatever the button's size.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - 8, io.DisplaySize.y * 0.5f), ImGuiCond_Always, ImVec2(1, 0.5f));
    ImGui::Begin("##devbutton", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
    if (ImGui::Button("DEV")) m.canvas = true;
    ImGui::End();
  }
  if (DevMenu::m_isFPSCounterActive) {
    char b[32];
    // Unscaled time keeps the reading valid while the game is paused. A zero delta is replaced by
    // 1/60, avoiding a division by zero and showing 60; a delta of 0.02 shows 50.
    const float dt = Time::unscaledDeltaTime > 0 ? Time::unscaledDeltaTime : 1.0f / 60.0f;
    std::snprintf(b, sizeof b, "FPS %.0f", static_cast<double>(1.0f / dt));
    ImGui::GetForegroundDrawList()->AddText(ImVec2(8, 8), IM_COL32(255, 255, 0, 255), b);
  }
  if (m.toggleThumbTracking)
    ImGui::GetForegroundDrawList()->AddCircleFilled(ToPoints(m.thumbPosition), 22.0f, IM_COL32(255, 255, 255, 140));
}
