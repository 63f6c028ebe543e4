#pragma once
// A colour tool of the developer menu: edits named colour properties of one
// shared material live from the menu's colour picker, one swatch per
// property. A second tap on the swatch being edited undoes the edits; Drop()
// puts the pristine values back for good.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "render/Material.h"

class DevMenu;

class ButtonColor : public Component {
 public:
  /// The pristine values of the material (optional).
  MaterialPtr materialReset;
  /// The material edited (shared by the objects that use it).
  MaterialPtr material;
  /// The colour properties edited, one per swatch.
  std::vector<std::string> nameMaterial;
  /// The swatches' colours, one per property.
  std::vector<Color> images;
  DevMenu* devMenu = nullptr;
  /// A copy of the material taken at the first frame.
  MaterialPtr materialCopy;
  /// This tool is editing now.
  bool onEnable = false;
  int currentID = 0;

  /// The tool created last.
  static inline ButtonColor* buttonColor = nullptr;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  /// Swatch `id` tapped. Ids outside the swatches are ignored.
  void SetColor(int id);
  void Deactivate() { onEnable = false; }
  void ResetMaterial();
  void Drop();

 private:
  void RefreshSwatches();
  /// After a change of the material: the sky's colours are kept over reloads by the menu.
  void KeepIfSky();
};
