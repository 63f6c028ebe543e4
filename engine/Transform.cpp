/*
 * Keeps a tree of local poses and derives world poses from it on demand. Each world getter walks
 * up the parents once, stores the result and marks it in kept_. The local setters and SetParent go
 * through Changed, which drops the stored values for the whole subtree and calls the watchers. The
 * drawn getters add a correction on top of the world pose, so what is shown can differ from the
 * simulated pose without altering it.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"

// Unlinks itself here, while ~Transform clears watched_ in its watchers, so either side may be
// destroyed first.
TransformWatcher::~TransformWatcher() {
  if (watched_) watched_->RemoveWatcher(this);
}

Transform::~Transform() {
  for (TransformWatcher* w = watchers_; w; w = w->next_) w->watched_ = nullptr;
}

// The world values are computed exactly as the walk up the parents always
// did, then kept: a kept value is the very number a fresh walk would give.
Vector3 Transform::position() const {
  if (!(kept_ & kPositionKept)) {
    Vector3 p = localPosition_;
    // Scale, then rotate, then translate, one parent at a time: local x 3 under an unrotated
    // parent at x 10 with scale 2 gives 10 + 2 * 3 = 16.
    for (const Transform* t = parent_; t; t = t->parent_) p = t->localPosition_ + t->localRotation_ * (t->localScale_ * p);
    worldPosition_ = p;
    kept_ |= kPositionKept;
  }
  return worldPosition_;
}

Quaternion Transform::rotation() const {
  if (!(kept_ & kRotationKept)) {
    Quaternion q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    worldRotation_ = q;
    kept_ |= kRotationKept;
  }
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  if (!(kept_ & kScaleKept)) {
    Vector3 s = localScale_;
    // A per-axis product that ignores rotation, so skew from a rotated child under an unevenly
    // scaled parent does not show in it.
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    worldScale_ = s;
    kept_ |= kScaleKept;
  }
  return worldScale_;
}

Matrix4 Transform::localToWorldMatrix() const {
  if (!(kept_ & kMatrixKept)) {
    Matrix4 m = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                glm::scale(Matrix4(1.0f), localScale_);
    for (const Transform* t = parent_; t; t = t->parent_)
      m = glm::translate(Matrix4(1.0f), t->localPosition_) * glm::mat4_cast(t->localRotation_) *
          glm::scale(Matrix4(1.0f), t->localScale_) * m;
    worldMatrix_ = m;
    kept_ |= kMatrixKept;
  }
  return worldMatrix_;
}

void Transform::Changed() {
  // Cleared before the watchers run, so one that reads this transform's pose gets the new value.
  // The children's kept values are still old at that point.
  kept_ = 0;
  for (TransformWatcher* w = watchers_; w; w = w->next_) w->OnTransformChanged();
  for (Transform* c : children_) c->Changed();
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  Changed();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q;
  Changed();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  Changed();
}

void Transform::SetPosition(const Vector3& world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quaternion& world) {
  SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world);
}

// Calls this transform's own watchers only; kept values stay and children are not visited, unlike
// Changed.
void Transform::TellWatchers() const {
  for (TransformWatcher* w = watchers_; w; w = w->next_) w->OnTransformChanged();
}

// The list runs through the watcher's own next_, so a watcher can be on one transform at a time;
// adding it elsewhere moves it.
void Transform::AddWatcher(TransformWatcher* w) {
  if (w->watched_ == this) return;
  if (w->watched_) w->watched_->RemoveWatcher(w);
  w->watched_ = this;
  w->next_ = watchers_;
  watchers_ = w;
}

void Transform::RemoveWatcher(TransformWatcher* w) {
  // Walking the links rather than the nodes lets the head be unlinked like any other entry.
  for (TransformWatcher** p = &watchers_; *p; p = &(*p)->next_) {
    if (*p == w) {
      *p = w->next_;
      w->next_ = nullptr;
      w->watched_ = nullptr;
      return;
    }
  }
}

// Uses the nearest active drawn pose, on this transform or above, and yields the matrix from
// simulated to drawn world space. With simulated x 5 and drawn x 4.8, everything below shifts by
// -0.2. If the owner's position no longer equals the simulated one, there is no correction; if
// only its rotation differs, just the shift applies.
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
  // The correction holds only rotation and translation, so its upper 3x3 converts straight to a
  // quaternion.
  return DrawnCorrection(c) ? glm::normalize(glm::quat_cast(glm::mat3(c)) * q) : q;
}

Matrix4 Transform::drawnLocalToWorldMatrix() const {
  Matrix4 c;
  const Matrix4 m = localToWorldMatrix();
  return DrawnCorrection(c) ? c * m : m;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 p = localPosition_ + localRotation_ * (localScale_ * local);
  for (const Transform* t = parent_; t; t = t->parent_) p = t->localPosition_ + t->localRotation_ * (t->localScale_ * p);
  return p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  const Vector3 d = target - position();
  // A target closer than 1e-6 units gives no usable direction, so the rotation stays.
  if (glm::dot(d, d) < 1e-12f) return;
  SetRotation(gmath::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // The world pose to keep, read only when it is kept (reading it has no
  // effect the change below does not undo).
  const Vector3 wp = worldPositionStays ? position() : Vector3(0);
  const Quaternion wr = worldPositionStays ? rotation() : Quaternion(1, 0, 0, 0);
  const Vector3 ws = worldPositionStays ? lossyScale() : Vector3(1);
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  if (parent_) {
    auto& sib = parent_->children_;
    if (sib.capacity() == 0) sib.reserve(4);  // a first child: room for a few in one block
    sib.push_back(this);
  }
  // Drops values computed under the old parent before the setters below work from the new one.
  Changed();
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
    // World scale 6 under parent scale 2 gives local 3; an axis where the parent's scale is 0
    // takes the world scale, avoiding a division by zero.
    SetLocalScale(Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z));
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
  // Removed first, so the index counts the remaining siblings: in A, B, C, moving A to 2 gives B,
  // C, A, and 9 clamps to the same place.
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

// A transform counts as a child of itself.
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
