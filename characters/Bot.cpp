/*
 * Each frame measures the gap to the runner, probes for ground and then picks idling, running in
 * place or steering. The trigger starts a timed routine that shares onFall with that per-frame
 * step, which leaves the body's velocity alone while the flag is set. Start must have fetched the
 * runner before the chase can begin.
 */
#include "characters/Bot.h"

#include "characters/Controller.h"
#include "engine/Animator.h"
#include "engine/Transform.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

namespace {
// `v` scaled to unit length, or zero when it has no length to speak of.
Vector3 NormalizedOrZero(const Vector3& v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : Vector3(0);
}
}  // namespace

void Bot::Start() {
  controller = Controller::controller;
  if (animator) animator->SetBool("Fall", false);
}

void Bot::Update() {
  if (!controller) {
    // Nothing to chase.
    if (animator) animator->SetBool("Run", false);
    return;
  }
  Transform& t = *transform();
  const Vector3 here = t.position();
  const Vector3 runner = controller->transform()->position();
  if (glm::distance(runner, here) < kStartDistance) onStart = true;

  const Vector3 up = t.up();
  // The sum is half of -up, so the ray points straight down; starting 0.5 above the position with
  // length 1, it reaches 0.5 below.
  onFloor = Physics::Raycast(here + up * 0.5f, glm::normalize(-up + up * 0.5f), 1.0f, layerMask);

  if (!onStart && onFloor) {
    if (animator) animator->SetBool("Run", false);
    return;
  }
  if (animator) animator->SetBool("Run", true);
  const Vector3 n = NormalizedOrZero(runner - here);
  direction = Vector3(n.x, 0.0f, n.z);
  // Returning here keeps the knock-back velocity from being overwritten.
  if (onFall || !onFloor) return;
  // Straight under the runner there is no way to turn: keep the facing.
  if (glm::dot(direction, direction) > 1e-8f) t.SetForward(direction);
  if (rb) rb->velocity = direction * speed;
}

void Bot::OnTriggerEnter(Collider& other) {
  if (other.tag() != "Player Plane" || onFall) return;
  StartRoutine(StartFall());
}

Routine Bot::StartFall() {
  if (animator) animator->SetBool("Fall", true);
  if (rb && controller) rb->velocity = NormalizedOrZero(transform()->position() - controller->transform()->position()) * 2.0f;
  onFall = true;
  co_await WaitForSeconds(kFallSeconds);
  onFall = false;
  if (animator) animator->SetBool("Fall", false);
}
