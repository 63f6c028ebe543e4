/*
 * Keeps a box's centre and edge lengths, and marks the collider changed on each set so the next
 * step reads it again.
 */
#include "physics/BoxCollider.h"

void BoxCollider::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
  size_ = s;
  ShapeChanged();
}

void BoxCollider::DescribeShape(ColliderShape& out) const {
  // Resets the fields a box does not use, since the world compares whole descriptions to detect a
  // change.
  out = ColliderShape{};
  out.kind = ColliderShape::Kind::Box;
  out.center = center_;
  out.size = size_;
}
