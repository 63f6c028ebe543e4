#pragma once
// Project-wide physics settings and queries.
//
// The layer collision matrix is a project setting: 32 layers, every pair
// colliding by default; the game sets its own rows once at start-up (see
// game/PhysicsLayers.h). A change reaches every world at its next step.
// Gravity and ray casts go to the current world (PhysicsWorld::current()).
#include <cstdint>

#include "engine/MathTypes.h"
#include "physics/RaycastHit.h"

class Physics {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

  /// Whether objects on layers `a` and `b` (0..31) meet, both for contacts
  /// and for trigger events. Symmetric. Out-of-range layers are ignored.
  static void SetLayerCollision(int a, int b, bool collide);
  static bool GetLayerCollision(int a, int b);
  /// Bit mask of the layers that `layer` meets (its row of the matrix).
  static uint32_t LayerCollisionMask(int layer);
  /// Every layer meets every layer again.
  static void ResetLayerCollisions();
  /// Grows with every change of the matrix; worlds compare it each step.
  static uint64_t layerMatrixVersion();

  /// Gravity of the current world in units/s^2 (zero when there is none).
  static Vector3 gravity();
  static void SetGravity(const Vector3& g);

  /// Casts a ray against the current world's colliders on `layerMask`;
  /// see PhysicsWorld::Raycast. False when there is no world.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, bool hitTriggers = true);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      uint32_t layerMask = kAllLayers);
};
