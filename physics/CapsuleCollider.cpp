/*
 * Describes a capsule collider's shape, falling back to the Y axis for directions outside 0..2.
 */
#include "physics/CapsuleCollider.h"

void CapsuleCollider::DescribeShape(ColliderShape& out) const {
  out = ColliderShape{};
  out.kind = ColliderShape::Kind::Capsule;
  out.center = center;
  out.radius = radius;
  out.height = height;
  out.direction = direction < 0 || direction > 2 ? 1 : direction;
}
