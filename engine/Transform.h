#pragma once
// Position, rotation and scale of a scene object, local to its parent, with the
// ordered list of its children. World values are computed by walking up the
// parents and kept until this object or one above it changes, so static
// scenery costs nothing to read again; every change goes through a setter
// (or SetParent), which drops the kept values of the object and all below it
// and tells the watchers there (see TransformWatcher).
#include <cstdint>
#include <vector>

#include "engine/MathTypes.h"

class GameObject;
class Transform;

/// Something outside the scene (the physics world) told when the world pose
/// or scale of one transform may have changed (a setter on it or on one above
/// it, or a re-parent), or its object's layer did. A watcher watches one
/// transform at a time.
class TransformWatcher {
 public:
  TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) = delete;
  TransformWatcher& operator=(const TransformWatcher&) = delete;
  /// Called inside the setter; keep it short (note the change, read later).
  virtual void OnTransformChanged() = 0;
  Transform* watched() const { return watched_; }

 protected:
  /// Stops watching (the transform may still be alive).
  ~TransformWatcher();

 private:
  friend class Transform;
  Transform* watched_ = nullptr;
  TransformWatcher* next_ = nullptr;
};

class Transform {
 public:
  explicit Transform(GameObject* owner) : gameObject_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return gameObject_; }

  // Local values (relative to the parent), read-only here; change them with
  // the setters so the kept world values below follow.
  const Vector3& localPosition{localPosition_};
  const Quaternion& localRotation{localRotation_};
  const Vector3& localScale{localScale_};
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);

  /// Euler angles in degrees of the local rotation, each in [0, 360).
  Vector3 localEulerAngles() const { return gmath::ToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(gmath::Euler(degrees)); }

  // World values.
  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return gmath::ToEuler(rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(gmath::Euler(degrees)); }
  /// Product of the scales up the hierarchy (ignores rotation shear).
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
  Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
  Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
  /// Turns the object so that forward is `dir`.
  void SetForward(const Vector3& dir) { SetRotation(gmath::LookRotation(dir)); }

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }

  /// Turns forward towards `target` with up as close to `worldUp` as possible.
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));
  void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
  /// Rotates by Euler degrees about the local axes.
  void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(glm::normalize(localRotation_ * gmath::Euler(eulerDegrees))); }

  // Drawn pose. A body the physics moves in fixed steps is drawn between its
  // last two steps, so motion stays smooth at any frame rate; the object and
  // everything below it are then drawn offset from their simulated pose.
  // Only drawing and what follows the drawn character (camera, trails, the
  // record line) reads these; the game reads position() and rotation().
  struct DrawnPose {
    bool active = false;
    Vector3 simulatedPosition{0};       ///< the pose the drawn one stands in for...
    Quaternion simulatedRotation{1, 0, 0, 0};
    Vector3 position{0};                ///< ...and where it is drawn instead
    Quaternion rotation{1, 0, 0, 0};
  };
  /// The drawn pose of this object and its children (owned by the caller; null: none).
  void SetDrawnPose(const DrawnPose* pose) { drawnPose_ = pose; }
  /// World values as drawn this frame: the simulated ones moved with the
  /// nearest drawn pose at or above this object. A drawn pose whose object was
  /// moved since it was set (a teleport, a path) no longer applies; a rotation
  /// set since then is drawn as set.
  Vector3 drawnPosition() const;
  Quaternion drawnRotation() const;
  Matrix4 drawnLocalToWorldMatrix() const;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world pose is kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  /// True when `other` is this transform or one of its ancestors.
  bool IsChildOf(const Transform* other) const;
  Transform* root();

  /// `w` is told of every change of this transform's world pose or scale
  /// from now on; a watcher watching another transform moves here.
  void AddWatcher(TransformWatcher* w);
  void RemoveWatcher(TransformWatcher* w);
  /// Tells this transform's watchers (not those below) that its object
  /// changed in a way they read: its layer.
  void TellWatchers() const;

 private:
  friend class Scene;
  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  const DrawnPose* drawnPose_ = nullptr;
  TransformWatcher* watchers_ = nullptr;
  // World values as last computed, each valid while its bit is set.
  enum : uint8_t { kPositionKept = 1, kRotationKept = 2, kScaleKept = 4, kMatrixKept = 8 };
  mutable uint8_t kept_ = 0;
  mutable Vector3 worldPosition_{0};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable Vector3 worldScale_{1};
  mutable Matrix4 worldMatrix_{1.0f};
  /// This object's world values changed: drops the kept ones here and below, tells the watchers.
  void Changed();
  /// The move from the simulated to the drawn world of this subtree; false when none applies.
  bool DrawnCorrection(Matrix4& correction) const;
};
