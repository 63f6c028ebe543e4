#pragma once
#include "physics/Collider.h"

/// A sphere around `center`; the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
 public:
  Vector3 center{0};
  float radius = 0.5f;
  void DescribeShape(ColliderShape& out) const override;
};
