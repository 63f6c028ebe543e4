#pragma once
// Keeps the colour tools of the developer menu in step: only the tool that
// edited last keeps editing, and the menu's "reset all materials" drops every
// tool's changes.
#include <vector>

#include "engine/Component.h"

class ButtonColor;

class MaterialsManager : public Component {
 public:
  /// The manager of this scene, or null.
  static inline MaterialsManager* Instance = nullptr;
  ButtonColor* lastButton = nullptr;
  /// Every colour tool of the scene, refreshed on each edit.
  std::vector<ButtonColor*> buttonColors;

  void OnEnable() override;
  void OnDestroy() override;
  /// `b` starts editing: the tool that edited before stops.
  void SetLastButton(ButtonColor* b);
  /// Drop() on every known tool.
  void DropAll();
};
