#pragma once
// Keeps its object's forward axis along the main camera's forward axis
// (billboards that face the screen squarely).
#include "engine/Component.h"

class LookAtCamera : public Component {
 public:
  void Update() override;
};
