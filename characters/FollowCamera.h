#pragma once
// A camera that keeps a fixed offset from a target on the ground (the
// runner), easing after it so a sudden turn never jolts the view, and looks
// at a point above the target.
#include "engine/Component.h"
#include "engine/MathTypes.h"

class FollowCamera : public Component {
 public:
  Transform* target = nullptr;
  Vector3 offset{0, 9, -9};   ///< world units from the target
  Vector3 lookAbove{0, 1, 4};  ///< the point looked at, from the target (ahead of it)
  float rate = 4.0f;           ///< share of the way per second (x frame time)

  void LateUpdate() override;
};
