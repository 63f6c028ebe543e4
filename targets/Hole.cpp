/*
 * Turns the player's trigger callbacks into a layer change, a halt of the hole's cycling and, at
 * rest, the finish. Enter only starts the flash, Stay does the work on each call, and Exit acts
 * only if the layer had been switched. The entry to pay comes from the linked HoleNumber through
 * its idLoad.
 */
#include "targets/Hole.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "flight/ControllerFly.h"
#include "physics/Collider.h"
#include "render/TextLabel.h"
#include "targets/HoleNumber.h"
#include "targets/TargetRules.h"

void Hole::Start() { controllerFly = ControllerFly::controller; }

void Hole::OnTriggerEnter(Collider& other) {
  if (!TargetRules::IsPlayer(other) || !holeNumber) return;
  StartRoutine(holeNumber->MaterialLight());
}

void Hole::OnTriggerStay(Collider& other) {
  if (!TargetRules::IsPlayer(other) || !TargetRules::InGame()) return;
  GameObject* player = TargetRules::PlayerObject(other, controllerFly);
  // Testing the layer first spares the recursive change on later calls of the same visit.
  if (player->layer() == TargetRules::kPlayerLayer) player->SetLayerRecursively(TargetRules::kPlayerInHoleLayer);
  if (holeNumber) {
    holeNumber->onStopRandom = true;
    if (TargetRules::PlayerAtRest(controllerFly)) {
      if (holeNumber->numberLabelV2) holeNumber->numberLabelV2->gameObject()->SetActive(false);
      // idLoad can lie outside the palette, because SetLoadID stores it before LoadHole checks it.
      const int id = holeNumber->idLoad;
      if (id >= 0 && id < static_cast<int>(holeNumber->numbers.size())) {
        const HoleNumber::Number& e = holeNumber->numbers[static_cast<size_t>(id)];
        TargetRules::Finish(e.number, TargetRules::MidColor(e.material.get()));
      }
    }
  }
  Log::Info("Set Layer! 11");
}

void Hole::OnTriggerExit(Collider& other) {
  if (!TargetRules::IsPlayer(other)) return;
  GameObject* player = TargetRules::PlayerObject(other, controllerFly);
  if (player->layer() != TargetRules::kPlayerInHoleLayer) return;
  player->SetLayerRecursively(TargetRules::kPlayerLayer);
  if (holeNumber) holeNumber->onStopRandom = false;
  Log::Info("Set Layer! 9");
}
