/*
 * Turns contact with a disc sector into one level result. Entering plays the flash; each stay step
 * during a flight brakes the disc and tests whether player and disc have settled, until onFinish
 * ends the testing. A plain sector hands over its result at once, a video sector leaves that to
 * the callback.
 */
#include "targets/XHoleCount.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "flight/ControllerFly.h"
#include "physics/Collider.h"
#include "render/TextLabel.h"
#include "targets/HoleCasino.h"
#include "targets/LightFlash.h"
#include "platform/RewardedVideo.h"
#include "targets/TargetRules.h"

Routine XHoleCount::MaterialLight() { return LightFlash(planeLight, &lightMaterialCurve); }

void XHoleCount::Start() {
  controllerFly = ControllerFly::controller;
  if (meshPro) meshPro->text = "X" + std::to_string(number);
  if (videoUI) videoUI->SetActive(onVideoX);
}

void XHoleCount::OnTriggerEnter(Collider& other) {
  if (TargetRules::IsPlayer(other)) StartRoutine(MaterialLight());
}

void XHoleCount::OnTriggerStay(Collider& other) {
  if (!TargetRules::IsPlayer(other) || !TargetRules::InGame()) return;
  // The disc may brake for seconds after the character has come to rest on
  // it, and a sector's video may play for longer still.
  if (controllerFly) controllerFly->OnTargetStay();
  if (onFinish) return;
  if (holeCasino) holeCasino->StopCasino();
  if (!TargetRules::PlayerAtRest(controllerFly)) return;
  if (holeCasino && holeCasino->currentSpeed > kSettledSpeed) return;
  // Set before the video is requested, because stay steps go on while it plays and each would
  // otherwise request another.
  onFinish = true;
  const int x = number;
  const Color colour = TargetRules::MidColor(planeColor);
  if (!onVideoX) {
    TargetRules::Finish(x, colour);
    return;
  }
  // The number and colour are captured by value, so the callback reads nothing from this sector.
  RewardedVideo::Show(gameObject(), [x, colour](bool completed) {
    if (completed)
      TargetRules::Finish(x, colour);
    else
      TargetRules::Finish(1, Color::White());
  });
}

void XHoleCount::OnTriggerExit(Collider& other) {
  if (TargetRules::IsPlayer(other) && TargetRules::InGame() && holeCasino) holeCasino->StopCasino();
}
