/*
 * Stay does its work once and then sets enterTrigger, which Exit clears for the next visit. The
 * player's layer and the HoleNumber's onStopRandom are the same state that Hole reads or writes.
 */
#include "targets/HoleLayerSet.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "flight/ControllerFly.h"
#include "physics/Collider.h"
#include "targets/HoleNumber.h"
#include "targets/TargetRules.h"

void HoleLayerSet::OnTriggerStay(Collider& other) {
  if (!TargetRules::IsPlayer(other) || !TargetRules::InGame() || enterTrigger) return;
  GameObject* player = TargetRules::PlayerObject(other, ControllerFly::controller);
  if (player->layer() == TargetRules::kPlayerLayer) player->SetLayerRecursively(TargetRules::kPlayerInHoleLayer);
  // Set only after the InGame test has passed, so a player already inside when play begins is
  // still handled.
  enterTrigger = true;
  if (holeNumber) holeNumber->onStopRandom = true;
  Log::Info("Set Layer! 11");
}

void HoleLayerSet::OnTriggerExit(Collider& other) {
  if (!TargetRules::IsPlayer(other)) return;
  GameObject* player = TargetRules::PlayerObject(other, ControllerFly::controller);
  if (player->layer() != TargetRules::kPlayerInHoleLayer) return;
  player->SetLayerRecursively(TargetRules::kPlayerLayer);
  enterTrigger = false;
  if (holeNumber) holeNumber->onStopRandom = false;
  Log::Info("Set Layer! 9");
}
