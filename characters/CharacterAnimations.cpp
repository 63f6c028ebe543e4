/*
 * Turns the flight flags and the finger into opening, shutting or leaving alone the fold-out,
 * while the pose easing runs separately in LateUpdate. Update starts one StateZont routine per
 * change of openZont, stopping the previous one first so that two never write the scale together.
 * The routine sets openZont before its first wait, so the next Update already sees the new state.
 */
#include "characters/CharacterAnimations.h"

#include "characters/HandPinning.h"
#include "characters/ModelPose.h"
#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "flight/ControllerFly.h"

void CharacterAnimations::TriggerAnimationPlay(const std::string& name) {
  if (animator_character) animator_character->SetTrigger(name);
  onStandartPos = name != "Jump1";
}

void CharacterAnimations::Update() {
  if (!controller) return;
  const ControllerFly& c = *controller;
  if (Input::GetMouseButton(0) && c.onControll && !c.onFloor) {
    // Finger down in the air: only a steered glide opens the fold-out.
    if (c.onJump || !c.onFly || !c.onMovement) return;
    if (!openZont) {
      StopAllRoutines();
      StartRoutine(StateZont(true));
    }
    if (animator_character) animator_character->SetBool("Fly", true);
    return;
  }
  // On the floor, or gliding unsteered, it shuts; otherwise it stays as it is.
  if (!c.onFloor && (c.onJump || !c.onFly || c.onMovement)) return;
  if (openZont) {
    StopAllRoutines();
    StartRoutine(StateZont(false));
  }
  if (animator_zont) animator_zont->SetBool("State", false);
  if (animator_character) animator_character->SetBool("Fly", false);
}

Routine CharacterAnimations::StateZont(bool open) {
  openZont = open;
  if (!open) {
    // Shutting: the hands let go at once, the canopy a moment later.
    if (animator_zont) animator_zont->SetBool("State", false);
    weightIK = 0;
    co_await WaitForSeconds(0.1);
  }
  // Read after the wait, so a reversal starts from the scale then reached.
  const Vector3 s0 = zontTransform ? zontTransform->localScale : Vector3(0);
  const Vector3 target(open ? 1.0f : 0.0f);
  float t = 0;
  // At 60 frames per second t runs 0.25, 0.5, 0.75, 1, 1.25, so five frames scale before the code
  // below the loop runs.
  do {
    t += 15.0f * Time::deltaTime;
    if (zontTransform) zontTransform->SetLocalScale(gmath::Lerp(s0, target, t));
    co_await NextFrame();
  } while (t <= 1.0f);
  if (open) {
    weightIK = 1;
    if (animator_zont) animator_zont->SetBool("State", true);
  }
}

void CharacterAnimations::LateUpdate() {
  Transform& t = *transform();
  const float dt = Time::deltaTime;
  if (onStandartPos) {
    EaseLocalRotation(t, standartEuler, 2, dt);
    EaseLocalPosition(t, standartPos, 2, dt);
  } else {
    EaseLocalRotation(t, jumpEuler, 1, dt);
    EaseLocalPosition(t, posJump, 1, dt);
  }
}

void CharacterAnimations::UpdateIK() { PinHands(anim, leftArm, rightArm); }

void CharacterAnimations::OnAnimatorIK(int) {
  if (isActiveIK) UpdateIK();
}
