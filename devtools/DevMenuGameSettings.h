#pragma once
// The developer settings panel: a level counter ("Level"), a visual type
// ("EnvironmentInt") and two type values, with a reload to try them.
#include <string>

#include "engine/Component.h"

class DevMenuGameSettings : public Component {
 public:
  std::string levelIDText, archerIDText, infantryIDText;
  float archerSlider = 0, infantrySlider = 0;

  void OnEnable() override;
  void ChangeInfantryType();
  void ChangeArcherType();
  void ChangeVisualType();
  void ResetVisual();
  void AddLevel();
  void SubtractLevel();
  void LoadSettings();
};
