#pragma once
// What a solid contact reports to OnCollisionEnter/Stay/Exit. The data is
// transient: it lives for the call only, so copy what you need.
#include <cstdint>

#include "engine/MathTypes.h"

class Collider;
class GameObject;
class Rigidbody;

/// One point of a solid contact, in world space.
struct ContactPoint {
  Vector3 point{0};
  /// Unit normal pointing from the other collider towards this one
  /// (a ball resting on the ground sees (0, 1, 0)).
  Vector3 normal{0, 1, 0};
  /// Signed gap between the surfaces; negative while they interpenetrate.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  static constexpr int kMaxContacts = 4;

  Collider* collider = nullptr;      ///< the other collider
  GameObject* gameObject = nullptr;  ///< the other collider's object
  Rigidbody* rigidbody = nullptr;    ///< the other collider's body, or null when it is static
  int layer = 0;                     ///< the other object's physics layer at the time of the step
  /// Velocity of the other body minus this one's, taken before the step
  /// (so an impact reports the approach speed, not the bounce); units/s.
  Vector3 relativeVelocity{0};
  /// Contact points (0 in an exit call, up to kMaxContacts otherwise).
  int contactCount = 0;
  ContactPoint contacts[kMaxContacts];

  /// Normal of the first contact, or up when there is none.
  Vector3 normal() const { return contactCount > 0 ? contacts[0].normal : Vector3(0, 1, 0); }
};
