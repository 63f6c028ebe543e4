#pragma once
#include "physics/Collider.h"

/// A capsule along one axis of its object: `height` end to end (caps
/// included, never less than 2 * radius), `direction` 0 = X, 1 = Y (default), 2 = Z.
class CapsuleCollider : public Collider {
 public:
  const Vector3& center{center_};
  const float& radius{radius_};
  const float& height{height_};
  const int& direction{direction_};
  void SetCenter(const Vector3& c);
  void SetRadius(float r);
  void SetHeight(float h);
  void SetDirection(int axis);
  void DescribeShape(ColliderShape& out) const override;

 private:
  Vector3 center_{0};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};
