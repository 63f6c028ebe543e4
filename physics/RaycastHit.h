#pragma once
// Result of a ray cast against the physics world.
#include "engine/MathTypes.h"

class Collider;
class Rigidbody;

struct RaycastHit {
  Vector3 point{0};            ///< world position of the hit
  Vector3 normal{0, 1, 0};     ///< surface normal at the hit, unit length, facing the ray
  float distance = 0;          ///< from the ray origin, in world units
  Collider* collider = nullptr;
  Rigidbody* rigidbody() const;  ///< body the hit collider belongs to, or null
};
