/*
 * Update drives the trails and "Fly" from the flags, and LateUpdate picks a pose from them on its
 * own. The two tests differ: a finger held in the air with control is enough for the tap pose, but
 * the trails need a steered glide too. A jump pose set by TriggerAnimationPlay overrides the
 * others until another name is fired.
 */
#include "characters/CharacterAnimations3.h"

#include "characters/ModelPose.h"
#include "characters/TrailSwitch.h"
#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "flight/ControllerFly.h"

void CharacterAnimations3::TriggerAnimationPlay(const std::string& name) {
  if (animator_character) animator_character->SetTrigger(name);
  onStandartPos = name != "Jump1";
}

void CharacterAnimations3::Start() {
  // Set first because SwitchTrails returns early when the state already matches; this forces every
  // trail off.
  onEnableTrails = true;
  SwitchTrails(trailRenderers, onEnableTrails, false);
}

void CharacterAnimations3::Update() {
  if (!controller) return;
  const ControllerFly& c = *controller;
  if (Input::GetMouseButton(0) && c.onControll && !c.onFloor) {
    if (c.onJump || !c.onFly || !c.onMovement) return;
    SwitchTrails(trailRenderers, onEnableTrails, true);
    if (animator_character) animator_character->SetBool("Fly", true);
    return;
  }
  if (!c.onFloor && (c.onJump || !c.onFly || c.onMovement)) return;
  SwitchTrails(trailRenderers, onEnableTrails, false);
  if (animator_character) animator_character->SetBool("Fly", false);
}

void CharacterAnimations3::LateUpdate() {
  if (!controller) return;
  const ControllerFly& c = *controller;
  Transform& t = *transform();
  const float dt = Time::deltaTime;
  if (!onStandartPos) {
    if (!blockRot) EaseLocalRotation(t, jumpEuler, 1, dt);
    EaseLocalPosition(t, posJump, 1, dt);
    return;
  }
  if (Input::GetMouseButton(0) && c.onControll && !c.onFloor) {
    EaseLocalRotation(t, standartEulerTap, 3, dt);
    EaseLocalPosition(t, standartPosTap, 3, dt);
    onTap = true;
  } else if (c.onJump || !c.onFly || c.onMovement || c.onFloor) {
    // In the air on the launch path, before flight or still steering, the model keeps its current
    // pose.
    if (!c.onFloor) return;
    if (!blockRot) EaseLocalRotation(t, Vector3(0), 7, dt);
    EaseLocalPosition(t, kFloorPos, 7, dt);
  } else {
    onTap = false;
    if (!blockRot) EaseLocalRotation(t, standartEulerUp, 3, dt);
    EaseLocalPosition(t, standartPosUp, 3, dt);
  }
}
