#pragma once
// Turns its object every frame, after everything has moved, so that its
// forward axis points at the main camera (labels, faces). With the camera on
// the object there is no direction, and the facing stays as it was.
#include "engine/Component.h"

class LockAt : public Component {
 public:
  void LateUpdate() override;
};
