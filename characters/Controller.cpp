/*
 * Reads the finger each frame, writes velocity, facing and animation from it, and publishes itself
 * through the static pointer that Bot::Start reads. Hand pinning goes on while the finger is held
 * and is ended by a routine started on lifting. Pickups arrive separately through the trigger.
 */
#include "characters/Controller.h"

#include "characters/PlayerIK.h"
#include "engine/AnimationPlayer.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

void Controller::Awake() { controller = this; }

void Controller::OnDestroy() {
  // Clears the pointer only if no later runner has taken it.
  if (controller == this) controller = nullptr;
}

Routine Controller::IKDeactive() {
  co_await WaitForSeconds(1.0);
  if (playerIK) playerIK->isActiveIK = false;
}

void Controller::Update() {
  const Vector3 touch(Input::mousePosition(), 0.0f);
  if (Input::GetMouseButtonDown(0)) previousMousePos = touch;
  if (Input::GetMouseButton(0)) {
    mousePos = touch;
    const Vector3 d = mousePos - previousMousePos;
    const float len = glm::length(d);
    // A tap without a drag has no direction: the runner stands, facing as before.
    const Vector3 n = len > 1e-4f ? d / len : Vector3(0);
    // Screen up becomes world +z: a drag of (30, 40) pixels gives (0.6, 0, 0.8).
    deltaMousePos = Vector3(n.x, 0.0f, n.y);
    if (len > 1e-4f) transform()->SetForward(deltaMousePos);
    if (rb) {
      rb->velocity = deltaMousePos * speed;
      rb->mass = 5000.0f;
    }
    if (animator) animator->SetBool("Run", true);
    // Set on each held frame, so a wait left from an earlier lift cannot keep the hands off during
    // a new drag.
    if (playerIK) playerIK->isActiveIK = true;
  } else if (animator) {
    animator->SetBool("Run", false);
  }
  if (Input::GetMouseButtonUp(0)) {
    if (playerIK && playerIK->isActiveIK) StartRoutine(IKDeactive());
    if (animationPush) animationPush->Play("Push");
  }
}

void Controller::OnTriggerEnter(Collider& other) {
  // Each of the runner's colliders meets a pickup; the first takes it and hides it.
  GameObject* o = other.gameObject();
  if (other.tag() != "Plane") return;
  if (!o->activeInHierarchy()) return;
  scale += 0.5f;
  if (cubeTransform) cubeTransform->SetLocalScale(Vector3(scale, 1, 1));
  o->SetActive(false);
}
