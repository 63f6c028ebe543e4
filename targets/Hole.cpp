/*
 * Ends the run at a numbered hole by two paths: the trigger callbacks serve a player inside, and
 * Update serves one at rest on the lip beside the trigger. Both finish through
 * FinishWithActiveEntry, which reads the entry that HoleNumber holds active at that moment. Stay
 * switches the player's layer and Exit switches it back.
 */
#include "targets/Hole.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "flight/ControllerFly.h"
#include "game/WorldGeneration.h"
#include "physics/Collider.h"
#include "render/TextLabel.h"
#include "targets/HoleNumber.h"
#include "targets/TargetRules.h"

void Hole::Start() { controllerFly = ControllerFly::controller; }

void Hole::OnTriggerEnter(Collider& other) {
  if (!TargetRules::IsPlayer(other) || !holeNumber) return;
  StartRoutine(holeNumber->MaterialLight());
}

void Hole::Update() {
  if (openingRadius <= 0.0f || !controllerFly || !TargetRules::InGame()) return;
  const Vector3 p = controllerFly->transform()->position(), c = transform()->position();
  if (p.y - c.y > kLipHeight || p.y - c.y < -kLipHeight) return;
  const float across = glm::distance(Vector2(p.x, p.z), Vector2(c.x, c.z));
  // With openingRadius 3 and rimRadius 4, a rest at 2.5 finishes and one at 3.5 loses the run. A
  // rimRadius no larger than openingRadius leaves no losing ring.
  if (across > std::max(openingRadius, rimRadius) || !TargetRules::PlayerAtRest(controllerFly)) return;
  if (across <= openingRadius) {
    FinishWithActiveEntry();
  } else if (WorldGeneration* wg = WorldGeneration::instance) {
    Log::Info("Run ends: the character rests on the rim of a hole, on the field.");
    wg->GameOver();
  }
}

void Hole::FinishWithActiveEntry() {
  if (!holeNumber) return;
  if (holeNumber->numberLabelV2) holeNumber->numberLabelV2->gameObject()->SetActive(false);
  const int id = holeNumber->idLoad;
  // The index is checked here because HoleNumber keeps an out-of-range idLoad; the label is then
  // hidden but nothing finishes.
  if (id >= 0 && id < static_cast<int>(holeNumber->numbers.size())) {
    const HoleNumber::Number& e = holeNumber->numbers[static_cast<size_t>(id)];
    TargetRules::Finish(e.number, TargetRules::MidColor(e.material.get()));
  }
}

void Hole::OnTriggerStay(Collider& other) {
  if (!TargetRules::IsPlayer(other) || !TargetRules::InGame()) return;
  GameObject* player = TargetRules::PlayerObject(other, controllerFly);
  // Stay repeats while the player is inside, so the test makes the switch happen once and leaves
  // other layers alone.
  if (player->layer() == TargetRules::kPlayerLayer) player->SetLayerRecursively(TargetRules::kPlayerInHoleLayer);
  if (holeNumber) {
    holeNumber->onStopRandom = true;
    if (TargetRules::PlayerAtRest(controllerFly)) FinishWithActiveEntry();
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
