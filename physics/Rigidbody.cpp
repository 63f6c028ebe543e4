/*
 * Queues forces and target poses for the physics world to take at its next step, and joins or
 * leaves that world as the body is enabled, disabled or destroyed.
 */
#include "physics/Rigidbody.h"

#include "physics/PhysicsWorld.h"

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // The world may go first, so IsLive is asked before the pointer is followed.
  if (world_ && PhysicsWorld::IsLive(world_)) world_->Unregister(this, true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic) return;
  // Calls add up until the step: impulses of 3 and 4 leave 7, mass not yet applied.
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Acceleration: pendingAccel_ += force; break;
    case ForceMode::Impulse: pendingImpulse_ += force; break;
    case ForceMode::VelocityChange: pendingDeltaV_ += force; break;
  }
  hasPendingForce_ = true;
}

// Unlike forces, a later call replaces the earlier target.
void Rigidbody::MovePosition(const Vector3& position) {
  movePosition_ = position;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  moveRotation_ = rotation;
  hasMoveRotation_ = true;
}

bool Rigidbody::IsSleeping() const {
  return world_ && PhysicsWorld::IsLive(world_) && world_->IsSleeping(this);
}

void Rigidbody::WakeUp() { wakeRequested_ = true; }

void Rigidbody::OnEnable() {
  if (world_ && !PhysicsWorld::IsLive(world_)) world_ = nullptr;
  if (PhysicsWorld* w = PhysicsWorld::current()) w->Register(this);
}

void Rigidbody::OnDisable() {
  if (world_ && PhysicsWorld::IsLive(world_)) world_->Unregister(this, false);
  ForgetDrawnPose();
}

void Rigidbody::OnDestroy() {
  if (world_ && PhysicsWorld::IsLive(world_)) world_->Unregister(this, true);
  world_ = nullptr;
  ForgetDrawnPose();
}

void Rigidbody::ForgetDrawnPose() {
  stepped_ = false;
  drawnPose_.active = false;
  // drawnPose_ lives in this body, so the transform must not keep its address.
  if (transform()) transform()->SetDrawnPose(nullptr);
}
