#pragma once
// Base of every part of the game attached to a scene object.
//
// Hooks are opt-in: the scene calls Update, LateUpdate and FixedUpdate only on
// components whose class overrides them, so a component without per-frame work
// costs nothing per frame. Order of calls for one component:
//   Awake (when its object first exists and is shown, after the builder has
//   wired it) -> OnEnable -> Start (before its first frame or physics step) ->
//   FixedUpdate* / Update / LateUpdate ... -> OnDisable -> OnDestroy.
// Hidden objects and disabled components get no callbacks; hiding an object
// stops the routines of its components, as disabling a component does not.
#include <cstdint>
#include <string>

#include "engine/Routine.h"

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  Scene* scene() const;

  /// Enabled components of shown objects get callbacks.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool hasStarted() const { return started_; }
  /// Destroyed, or its object is queued for destruction.
  bool isDestroyed() const { return destroyed_; }

  // Hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDestroy() {}
  /// Physics: a trigger on this object or the other's overlaps, every step, ends.
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  /// Physics: a solid contact began.
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  /// Animation: inverse-kinematics pass of `layer`.
  virtual void OnAnimatorIK(int layer) {}

  // Timed sequences owned by this component.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  /// Hook bits, set when the component is added.
  enum Hook : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
  uint8_t hooks() const { return hooks_; }
  /// Place in the scene's creation order: hooks of one phase run in this order.
  uint32_t creationIndex() const { return creationIndex_; }

 private:
  friend class Scene;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran without a matching OnDisable
  uint8_t hooks_ = 0;
  uint64_t creationIndex_ = 0;
};

/// Hook bits of a component class, found at compile time: a class overrides a
/// hook when the member's type names a class other than Component.
template <class T>
constexpr uint8_t HooksOf() {
  uint8_t h = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= Component::kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= Component::kLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= Component::kFixedUpdate;
  return h;
}
