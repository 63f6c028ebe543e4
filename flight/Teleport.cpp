/*
 * The first player contact starts a routine that hides the character by zero scale, moves it to
 * pointB, and hands its old velocity back before boosting it and growing it to its former size.
 */
#include "flight/Teleport.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "flight/ControllerFly.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

void Teleport::OnTriggerEnter(Collider& other) {
  if (other.tag() != "Player" || isTriggered) return;
  // Set before the routine starts, so a second player collider entering cannot start another one.
  isTriggered = true;
  StartRoutine(TeleportSequence());
}

Routine Teleport::TeleportSequence() {
  ControllerFly* fly = ControllerFly::controller;
  if (!fly || !fly->rb) co_return;
  Rigidbody* body = fly->rb;
  Transform* character = fly->transform();
  // Saved before the body turns kinematic and written back once it is dynamic again.
  const Vector3 velocity = body->velocity;
  body->useGravity = false;
  body->isKinematic = true;
  const Vector3 scale = character->localScale;
  character->SetLocalScale(Vector3(0.0f));
  if (pointB) {
    character->SetPosition(pointB->position());
    pointB->gameObject()->SetActive(true);
  }
  body->useGravity = true;
  body->isKinematic = false;
  body->velocity = velocity;
  co_await WaitForSeconds(0.05);
  fly->StartRoutine(fly->BoostDelay(Vector3(0.0f, 0.7f, 1.0f), 1.0f));
  // Grow back over 0.3 s of game time.
  for (float v = 0.0f; v < 0.3f; v += Time::deltaTime) {
    character->SetLocalScale(gmath::Lerp(character->localScale, scale, gmath::FrameFactor(v / 0.3f, Time::unscaledDeltaTime)));
    co_await NextFrame();
  }
  // The easing only closes part of the remaining gap each frame, so the exact scale is set here.
  character->SetLocalScale(scale);
  co_await NextFrame();
}
