/*
 * Flashes the strip once per entry of the player, and on each stay step tests whether the run may
 * end there. The flash runs as a routine of its own, so finishing never waits for it.
 */
#include "targets/TriggerHoleLine.h"

#include "flight/ControllerFly.h"
#include "physics/Collider.h"
#include "targets/LightFlash.h"
#include "targets/TargetRules.h"

Routine TriggerHoleLine::MaterialLight() { return LightFlash(planeLight, &lightMaterialCurve); }

void TriggerHoleLine::Start() { controllerFly = ControllerFly::controller; }

void TriggerHoleLine::OnTriggerEnter(Collider& other) {
  if (TargetRules::IsPlayer(other)) StartRoutine(MaterialLight());
}

void TriggerHoleLine::OnTriggerStay(Collider& other) {
  if (!TargetRules::IsPlayer(other) || !TargetRules::InGame() || !TargetRules::PlayerAtRest(controllerFly)) return;
  TargetRules::Finish(number, TargetRules::MidColor(planeColor));
}
