#pragma once
// Three sliders that set the follow camera's offset from the character.
#include "engine/Component.h"

class Follow;

class DevMenuCamera : public Component {
 public:
  Follow* cameraFollow = nullptr;
  float posX = 0, posY = 0, posZ = 0;

  void OnEnable() override;
  /// The camera's offset = (posX, posY, posZ).
  void UpdateOffset();
};
