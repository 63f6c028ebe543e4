/*
 * Copies the flags into the animator and compares onJump with its value in the previous frame to
 * catch the take-off.
 */
#include "characters/FlightAnimatorFeed.h"

#include "characters/CharacterAnimations3.h"
#include "engine/Animator.h"
#include "flight/ControllerFly.h"

void FlightAnimatorFeed::Update() {
  if (!controller || !animator) return;
  const ControllerFly& c = *controller;
  animator->SetBool("Run", c.onJump);
  animator->SetBool("Air", c.onFly && !c.onFloor);
  animator->SetBool("Ground", c.onFly && c.onFloor);
  // onFly must be set by the frame onJump drops, since wasOnPath_ is overwritten below.
  if (wasOnPath_ && !c.onJump && c.onFly) {
    StopAllRoutines();
    StartRoutine(Tuck());
  }
  wasOnPath_ = c.onJump;
}

Routine FlightAnimatorFeed::Tuck() {
  if (character) character->TriggerAnimationPlay("Jump1");
  else animator->SetTrigger("Jump1");
  co_await WaitForSeconds(tuckSeconds);
  if (character) character->TriggerAnimationPlay("Glide");
}
