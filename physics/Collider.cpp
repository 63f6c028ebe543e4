/*
 * Ties a collider to the current physics world: enabling registers it, disabling or destroying
 * takes it out, and edits queue it for the next step. Serials given at construction fix the order
 * of events.
 */
#include "physics/Collider.h"

#include "engine/GameObject.h"
#include "physics/PhysicsWorld.h"
#include "physics/RaycastHit.h"

namespace {
uint64_t nextSerial = 1;
}

Collider::Collider() : serial_(nextSerial++) {}

uint64_t Collider::ReserveSerials(uint64_t count) {
  const uint64_t first = nextSerial;
  nextSerial += count;
  return first;
}

// Reserving 3 serials when the next is 10 returns 10 and leaves 13. A scope from 10 then hands out
// 10 to 12, and its end puts the old counter back.
Collider::SerialScope::SerialScope(uint64_t first) : saved(nextSerial) { nextSerial = first; }

Collider::SerialScope::~SerialScope() { nextSerial = saved; }

Collider::~Collider() {
  // The world may be gone before the collider, so its pointer is looked up among the live worlds
  // before it is followed.
  if (world_ && PhysicsWorld::IsLive(world_)) world_->Unregister(this, true);
}

void Collider::SetIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (world_ && record_) world_->ColliderChanged(this);
}

const std::string& Collider::tag() const { return gameObject()->tag; }

int Collider::layer() const { return gameObject()->layer(); }

void Collider::OnEnable() {
  if (world_ && !PhysicsWorld::IsLive(world_)) world_ = nullptr;
  if (PhysicsWorld* w = PhysicsWorld::current()) w->Register(this);
}

void Collider::OnDisable() {
  // With false, open pairs become exit events for the next step; with true they are dropped.
  if (world_ && PhysicsWorld::IsLive(world_)) world_->Unregister(this, false);
}

void Collider::OnDestroy() {
  if (world_ && PhysicsWorld::IsLive(world_)) world_->Unregister(this, true);
  world_ = nullptr;
}

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
