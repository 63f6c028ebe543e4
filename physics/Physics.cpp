/*
 * Holds the process-wide table of which layers collide, and passes gravity and raycasts on to the
 * current physics world. With no world, gravity reads as zero, setting it does nothing and rays
 * miss.
 */
#include "physics/Physics.h"

#include "physics/PhysicsWorld.h"

namespace {
// Bit b of rows[a] says whether layers a and b collide. `version` grows with each change, so a
// reader can compare numbers instead of rows.
struct Matrix {
  uint32_t rows[Physics::kLayerCount];
  uint64_t version = 1;
  Matrix() {
    for (uint32_t& r : rows) r = Physics::kAllLayers;
  }
};
Matrix& TheMatrix() {
  static Matrix m;
  return m;
}
bool ValidLayer(int l) { return l >= 0 && l < Physics::kLayerCount; }
}  // namespace

// Both rows are updated to keep the table symmetric: turning off 3 and 5 clears bit 5 of rows[3]
// and bit 3 of rows[5].
void Physics::SetLayerCollision(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  Matrix& m = TheMatrix();
  // A call that changes nothing leaves the version alone.
  if (GetLayerCollision(a, b) == collide) return;
  if (collide) {
    m.rows[a] |= 1u << b;
    m.rows[b] |= 1u << a;
  } else {
    m.rows[a] &= ~(1u << b);
    m.rows[b] &= ~(1u << a);
  }
  ++m.version;
}

bool Physics::GetLayerCollision(int a, int b) {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (TheMatrix().rows[a] >> b) & 1u;
}

uint32_t Physics::LayerCollisionMask(int layer) { return ValidLayer(layer) ? TheMatrix().rows[layer] : 0; }

void Physics::ResetLayerCollisions() {
  Matrix& m = TheMatrix();
  for (uint32_t& r : m.rows) r = kAllLayers;
  ++m.version;
}

uint64_t Physics::layerMatrixVersion() { return TheMatrix().version; }

Vector3 Physics::gravity() {
  const PhysicsWorld* w = PhysicsWorld::current();
  return w ? w->gravity() : Vector3(0);
}

void Physics::SetGravity(const Vector3& g) {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->SetGravity(g);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit, bool hitTriggers) {
  const PhysicsWorld* w = PhysicsWorld::current();
  return w && w->Raycast(origin, direction, maxDistance, layerMask, hit, hitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, maxDistance, layerMask, hit, true);
}
