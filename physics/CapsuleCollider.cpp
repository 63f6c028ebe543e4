/*
 * Keeps a capsule's measures, and marks the collider changed on each set so the next step reads
 * them through DescribeShape.
 */
#include "physics/CapsuleCollider.h"

void CapsuleCollider::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  direction_ = axis;
  ShapeChanged();
}

void CapsuleCollider::DescribeShape(ColliderShape& out) const {
  out = ColliderShape{};
  out.kind = ColliderShape::Kind::Capsule;
  out.center = center_;
  out.radius = radius_;
  out.height = height_;
  // An axis outside 0..2 falls back to Y: both -1 and 3 give 1.
  out.direction = direction_ < 0 || direction_ > 2 ? 1 : direction_;
}
