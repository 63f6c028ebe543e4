#pragma once
// A marker over a target that shrinks as the player approaches: twice its
// size at 100 units or more, and hidden for good once its size falls to 0.15
// (the player within 7.5 units).
#include "engine/Component.h"
#include "engine/MathTypes.h"

class ControllerFly;

class UIHole : public Component {
 public:
  ControllerFly* controllerFly = nullptr;  ///< taken from ControllerFly::controller at start
  Vector3 targetVector{0};   ///< last GetDistance difference, target - start
  float squaredDistance = 0;  ///< its squared length

  /// |target - start|; stores targetVector and squaredDistance.
  float GetDistance(const Vector3& start, const Vector3& target);

  void Start() override;
  /// Resizes (and at last hides) the marker, after every per-frame update.
  void LateUpdate() override;
};
