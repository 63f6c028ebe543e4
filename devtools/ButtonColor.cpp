/*
 * Copies the colour picked in DevMenu into one property of a shared material. SetColor chooses the
 * property and loads the picker; LateUpdate then writes the picker's colour to the material while
 * onEnable is set. ResetMaterial and Drop copy stored values back, and changes to the sky material
 * are passed to the menu to be saved.
 */
#include "devtools/ButtonColor.h"

#include "devtools/DevMenu.h"
#include "devtools/MaterialsManager.h"
#include "engine/Log.h"
#include "game/ABTests.h"
#include "game/SavedKeys.h"

void ButtonColor::Awake() {
  buttonColor = this;
  images.assign(nameMaterial.size(), Color(1, 1, 1, 1));
  const int changed = SavedKeys::AreMaterialsChanged.Read();
  Log::Info("AreMaterialsChanged = {}", changed);
  // A saved 0 means there are no edits to keep, so the material starts from its pristine values;
  // after an edit the flag is 1 and this copy is skipped.
  if (changed == 0 && material && materialReset) material->CopyPropertiesFromMaterial(*materialReset);
}

void ButtonColor::Start() {
  devMenu = DevMenu::devMenu;
  RefreshSwatches();
  if (material) materialCopy = std::make_shared<Material>(*material);
}

void ButtonColor::OnDestroy() {
  if (buttonColor == this) buttonColor = nullptr;
}

void ButtonColor::SetColor(int id) {
  if (!ABTests::DevToolsOn() || id < 0 || id >= static_cast<int>(nameMaterial.size())) return;
  // currentID starts at 0, so onEnable is tested too; otherwise the first tap on swatch 0 would
  // count as a second one.
  if (id == currentID && onEnable) ResetMaterial();
  onEnable = true;
  // Without a manager this tool still edits; it just cannot stop the others.
  if (MaterialsManager::Instance) MaterialsManager::Instance->SetLastButton(this);
  SavedKeys::AreMaterialsChanged.Write(1);
  currentID = id;
  if (devMenu && material) {
    devMenu->colorPickerShown = true;
    // Without this load, LateUpdate would write the previous property's colour into the new one.
    devMenu->colorPicker = material->GetColor(nameMaterial[static_cast<size_t>(id)]);
  }
}

void ButtonColor::LateUpdate() {
  if (!onEnable || !devMenu || !material || currentID < 0 || currentID >= static_cast<int>(nameMaterial.size()))
    return;
  const std::string& name = nameMaterial[static_cast<size_t>(currentID)];
  const Color c = devMenu->colorPicker;
  // Comparing first limits the log line and the saving of the sky to frames where the colour
  // really changed.
  if (material->GetColor(name) != c) {
    material->SetColor(name, c);
    Log::Info("RGBA({}, {}, {}, {}) ||| MATERIAL {}", c.r, c.g, c.b, c.a, name);
    KeepIfSky();
  }
  RefreshSwatches();
}

void ButtonColor::ResetMaterial() {
  if (!material) return;
  if (materialReset) material->CopyPropertiesFromMaterial(*materialReset);
  else if (materialCopy) material->CopyPropertiesFromMaterial(*materialCopy);
  // The picker follows, or the next frame would write the edit straight back.
  if (devMenu && currentID >= 0 && currentID < static_cast<int>(nameMaterial.size()))
    devMenu->colorPicker = material->GetColor(nameMaterial[static_cast<size_t>(currentID)]);
  RefreshSwatches();
  KeepIfSky();
}

void ButtonColor::Drop() {
  if (material && materialReset) material->CopyPropertiesFromMaterial(*materialReset);
  RefreshSwatches();
  KeepIfSky();
  SavedKeys::AreMaterialsChanged.Write(0);
}

void ButtonColor::KeepIfSky() {
  // Compares pointers, so only the very material the menu holds reaches the saved sky keys.
  if (devMenu && material && material == devMenu->skybox) devMenu->SaveSkyColors();
}

void ButtonColor::RefreshSwatches() {
  images.resize(nameMaterial.size());
  if (!material) return;
  for (size_t i = 0; i < nameMaterial.size(); ++i) images[i] = material->GetColor(nameMaterial[i]);
}
