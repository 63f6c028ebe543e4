/*
 * Passes a player contact on to the flight controller of the touching object, and ignores objects
 * that have none.
 */
#include "flight/Trampoline.h"

#include "engine/GameObject.h"
#include "flight/ControllerFly.h"
#include "physics/Collider.h"

void Trampoline::OnTriggerEnter(Collider& other) {
  if (other.tag() != "Player") return;
  if (ControllerFly* fly = other.gameObject()->GetComponent<ControllerFly>()) fly->StartTrampoline(1.0f);
}
