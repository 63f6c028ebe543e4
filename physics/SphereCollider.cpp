/*
 * Describes the sphere in its own unscaled measures, other fields default.
 */
#include "physics/SphereCollider.h"

void SphereCollider::DescribeShape(ColliderShape& out) const {
  out = ColliderShape{};
  out.kind = ColliderShape::Kind::Sphere;
  out.center = center;
  out.radius = radius;
}
