/*
 * Tracks which colour tool is editing: an edit refreshes the tool list that DropAll() walks, and
 * marks the materials as changed.
 */
#include "devtools/MaterialsManager.h"

#include "devtools/ButtonColor.h"
#include "engine/Scene.h"
#include "game/SavedKeys.h"

void MaterialsManager::OnEnable() { Instance = this; }

void MaterialsManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MaterialsManager::SetLastButton(ButtonColor* b) {
  // Looked up on an edit only, never per frame.
  if (Scene* s = scene()) buttonColors = s->FindObjectsOfType<ButtonColor>(true);
  SavedKeys::DoMaterialsChanged.Write(1);
  // A tool that edits twice running keeps its flag.
  if (lastButton && lastButton != b) lastButton->onEnable = false;
  lastButton = b;
}

void MaterialsManager::DropAll() {
  for (ButtonColor* b : buttonColors)
    if (b) b->Drop();
}
