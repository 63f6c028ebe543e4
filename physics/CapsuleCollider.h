#pragma once
#include "physics/Collider.h"

/// A capsule along one axis of its object: `height` end to end (caps
/// included, never less than 2 * radius), `direction` 0 = X, 1 = Y (default), 2 = Z.
class CapsuleCollider : public Collider {
 public:
  Vector3 center{0};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  void DescribeShape(ColliderShape& out) const override;
};
