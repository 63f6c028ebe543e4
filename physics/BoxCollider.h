#pragma once
#include "physics/Collider.h"

/// An oriented box, `size` full edge lengths around `center` (object frame, before scale).
class BoxCollider : public Collider {
 public:
  Vector3 center{0};
  Vector3 size{1};  ///< default 1 x 1 x 1
  void DescribeShape(ColliderShape& out) const override;
};
