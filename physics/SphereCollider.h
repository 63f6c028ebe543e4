#pragma once
#include "physics/Collider.h"

/// A sphere around `center`; the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
 public:
  const Vector3& center{center_};
  const float& radius{radius_};
  void SetCenter(const Vector3& c);
  void SetRadius(float r);
  void DescribeShape(ColliderShape& out) const override;

 private:
  Vector3 center_{0};
  float radius_ = 0.5f;
};
