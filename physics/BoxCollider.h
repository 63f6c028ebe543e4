#pragma once
#include "physics/Collider.h"

/// An oriented box, `size` full edge lengths around `center` (object frame, before scale).
class BoxCollider : public Collider {
 public:
  const Vector3& center{center_};
  const Vector3& size{size_};  ///< default 1 x 1 x 1
  void SetCenter(const Vector3& c);
  void SetSize(const Vector3& s);
  void DescribeShape(ColliderShape& out) const override;

 private:
  Vector3 center_{0};
  Vector3 size_{1};
};
