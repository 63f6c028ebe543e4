/*
 * Holds a sphere's centre and radius, and calls ShapeChanged after either is set.
 */
#include "physics/SphereCollider.h"

void SphereCollider::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}

void SphereCollider::DescribeShape(ColliderShape& out) const {
  // Clears whatever the caller's record held before.
  out = ColliderShape{};
  out.kind = ColliderShape::Kind::Sphere;
  out.center = center_;
  out.radius = radius_;
}
