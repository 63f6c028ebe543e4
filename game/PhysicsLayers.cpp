/*
 * Resets the layer collision matrix, then writes the game's exceptions to it.
 */
#include "game/PhysicsLayers.h"

#include "physics/Physics.h"

void PhysicsLayers::ApplyCollisionMatrix() {
  Physics::ResetLayerCollisions();
  Physics::SetLayerCollision(PlayerInHole, Ground, false);
  Physics::SetLayerCollision(PlayerTakeOff, NoHaptic, false);
  // Covers Zones against itself too, so triggers do not meet each other.
  for (int layer = 0; layer < Physics::kLayerCount; ++layer)
    Physics::SetLayerCollision(Zones, layer, layer == Player || layer == PlayerInHole);
}
