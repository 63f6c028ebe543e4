/*
 * Describes a box collider as a plain ColliderShape, leaving unrelated fields at their defaults.
 */
#include "physics/BoxCollider.h"

void BoxCollider::DescribeShape(ColliderShape& out) const {
  out = ColliderShape{};
  out.kind = ColliderShape::Kind::Box;
  out.center = center;
  out.size = size;
}
