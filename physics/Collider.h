#pragma once
// Base of the collision shapes. A collider on an object with a Rigidbody, or
// on an object below one, is part of that body; a collider with no body above
// it is static (it still follows its transform when game code moves it).
//
// Game code may change `isTrigger` and the shape (through the setters), the
// object's layer, scale and pose at any time; the change takes effect at the
// next step. The world reads a collider again only when one of those changed
// (a static collider that never moves costs nothing per step).
// A collider takes part while it is enabled and its object is shown: it joins
// the world in OnEnable and leaves it in OnDisable/OnDestroy.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/MathTypes.h"

class Mesh;
class PhysicsWorld;
class Rigidbody;
struct PhysicsColliderRecord;

/// A plain description of a collider's shape in its object's own frame,
/// before the object's scale is applied.
struct ColliderShape {
  enum class Kind : uint8_t { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vector3 center{0};
  Vector3 size{1};          ///< box: full edge lengths
  float radius = 0.5f;      ///< sphere, capsule
  float height = 2.0f;      ///< capsule: end to end, caps included
  int direction = 1;        ///< capsule axis: 0 = X, 1 = Y, 2 = Z
  const Mesh* mesh = nullptr;
  uint64_t meshVersion = 0;
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  /// A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and never pushes
  /// anything. Default false.
  const bool& isTrigger{isTrigger_};
  void SetIsTrigger(bool trigger);

  /// The object's tag, e.g. "Player" or "Plane".
  const std::string& tag() const;
  /// The object's physics layer (0..31).
  int layer() const;
  /// The body this collider is part of, or null when it is static or not in a world.
  Rigidbody* attachedRigidbody() const { return attached_; }
  /// In a physics world right now (enabled, shown and a world exists).
  bool registered() const { return record_ != nullptr; }
  /// Creation order of colliders; events are dispatched in this order.
  uint64_t serial() const { return serial_; }
  /// Sets aside `count` serials for colliders made later in the place of
  /// colliders made now (see Scene::ReserveCreationOrder); returns the first.
  static uint64_t ReserveSerials(uint64_t count);
  /// Colliders made while it lives take the reserved serials from `first` on.
  struct SerialScope {
    explicit SerialScope(uint64_t first);
    ~SerialScope();
    SerialScope(const SerialScope&) = delete;
    SerialScope& operator=(const SerialScope&) = delete;
    uint64_t saved;
  };

  /// The shape as it is now; the world polls it each step.
  virtual void DescribeShape(ColliderShape& out) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// A field DescribeShape reads changed: the world reads the collider again at its next step.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  PhysicsWorld* world_ = nullptr;
  PhysicsColliderRecord* record_ = nullptr;
  Rigidbody* attached_ = nullptr;
  uint64_t serial_;
};
