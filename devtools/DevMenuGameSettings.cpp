/*
 * Edits the saved level and unit types behind a set of sliders and labels. OnEnable fills the
 * labels from the saved keys, handlers update label and value together, and LoadSettings reloads
 * the scene with the keys already written.
 */
#include "devtools/DevMenuGameSettings.h"

#include <cstdio>

#include "engine/FrameLoop.h"
#include "game/SavedKeys.h"

namespace {
std::string General(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
  return b;
}
}  // namespace

void DevMenuGameSettings::OnEnable() {
  levelIDText = "LEVEL " + std::to_string(SavedKeys::Level.Read());
  archerSlider = static_cast<float>(SavedKeys::EnvironmentInt.Read());
  archerIDText = "VISUAL TYPE: " + General(archerSlider);
}

void DevMenuGameSettings::ChangeInfantryType() {
  // The cast drops the fraction and the slider snaps to the result: 2.7 becomes 2 in the label,
  // the slider and the saved key.
  const int v = static_cast<int>(infantrySlider);
  infantryIDText = "INFANTRY TYPE: " + std::to_string(v);
  infantrySlider = static_cast<float>(v);
  SavedKeys::InfantryType.Write(v);
}

void DevMenuGameSettings::ChangeArcherType() {
  // The archer and visual handlers share this slider and label, so the label shows whichever ran
  // last.
  const int v = static_cast<int>(archerSlider);
  archerIDText = "ARCHER TYPE: " + std::to_string(v);
  archerSlider = static_cast<float>(v);
  SavedKeys::ArcherType.Write(v);
}

void DevMenuGameSettings::ChangeVisualType() {
  const int v = static_cast<int>(archerSlider);
  archerIDText = "VISUAL TYPE: " + std::to_string(v);
  archerSlider = static_cast<float>(v);
}

void DevMenuGameSettings::ResetVisual() {
  // Returns the slider to the saved environment, dropping a choice made since.
  archerSlider = static_cast<float>(SavedKeys::EnvironmentInt.Read());
  archerIDText = "VISUAL TYPE: " + General(archerSlider);
}

void DevMenuGameSettings::AddLevel() {
  const int level = SavedKeys::Level.Read() + 1;
  SavedKeys::Level.Write(level);
  levelIDText = "LEVEL " + std::to_string(level);
}

void DevMenuGameSettings::SubtractLevel() {
  const int level = SavedKeys::Level.Read() - 1;
  SavedKeys::Level.Write(level);
  levelIDText = "LEVEL " + std::to_string(level);
}

void DevMenuGameSettings::LoadSettings() { SceneManager::LoadScene(); }
