#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"

Vector3 Transform::position() const {
  Vector3 p = localPosition;
  for (const Transform* t = parent_; t; t = t->parent_) p = t->localPosition + t->localRotation * (t->localScale * p);
  return p;
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation * q;
  return q;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale;
  for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale;
  return s;
}

void Transform::SetPosition(const Vector3& world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const Quaternion& world) {
  localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

Matrix4 Transform::localToWorldMatrix() const {
  Matrix4 m = glm::translate(Matrix4(1.0f), localPosition) * glm::mat4_cast(localRotation) * glm::scale(Matrix4(1.0f), localScale);
  for (const Transform* t = parent_; t; t = t->parent_)
    m = glm::translate(Matrix4(1.0f), t->localPosition) * glm::mat4_cast(t->localRotation) * glm::scale(Matrix4(1.0f), t->localScale) * m;
  return m;
}

bool Transform::DrawnCorrection(Matrix4& correction) const {
  const Transform* owner = this;
  while (owner && !(owner->drawnPose_ && owner->drawnPose_->active)) owner = owner->parent_;
  if (!owner) return false;
  const DrawnPose& d = *owner->drawnPose_;
  if (owner->position() != d.simulatedPosition) return false;
  if (owner->rotation() == d.simulatedRotation) {
    correction = glm::translate(Matrix4(1.0f), d.position) * glm::mat4_cast(d.rotation * glm::inverse(d.simulatedRotation)) *
                 glm::translate(Matrix4(1.0f), -d.simulatedPosition);
  } else {
    correction = glm::translate(Matrix4(1.0f), d.position - d.simulatedPosition);
  }
  return true;
}

Vector3 Transform::drawnPosition() const {
  Matrix4 c;
  const Vector3 p = position();
  return DrawnCorrection(c) ? Vector3(c * Vector4(p, 1.0f)) : p;
}

Quaternion Transform::drawnRotation() const {
  Matrix4 c;
  const Quaternion q = rotation();
  return DrawnCorrection(c) ? glm::normalize(glm::quat_cast(glm::mat3(c)) * q) : q;
}

Matrix4 Transform::drawnLocalToWorldMatrix() const {
  Matrix4 c;
  const Matrix4 m = localToWorldMatrix();
  return DrawnCorrection(c) ? c * m : m;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 p = localPosition + localRotation * (localScale * local);
  for (const Transform* t = parent_; t; t = t->parent_) p = t->localPosition + t->localRotation * (t->localScale * p);
  return p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 d = target - position();
  if (glm::dot(d, d) < 1e-12f) return;
  SetRotation(gmath::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  const Vector3 wp = position();
  const Quaternion wr = rotation();
  const Vector3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
    localScale = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  gameObject_->RefreshActiveInHierarchy();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}
