#include "targets/HoleTriggerFinish.h"

#include "engine/GameObject.h"
#include "flight/Follow.h"
#include "physics/Collider.h"
#include "render/TextLabel.h"
#include "targets/HoleNumber.h"
#include "targets/TargetRules.h"

void HoleTriggerFinish::OnTriggerEnter(Collider& other) {
  if (!TargetRules::IsPlayer(other) || !holeNumber) return;
  StartRoutine(holeNumber->MaterialLight());
  // The step the player arrives in already counts: a fast character may be
  // through the volume before a second step sees it inside.
  FinishHere(other);
}

void HoleTriggerFinish::OnTriggerStay(Collider& other) { FinishHere(other); }

void HoleTriggerFinish::FinishHere(Collider& other) {
  if (!TargetRules::IsPlayer(other) || !TargetRules::InGame() || !holeNumber) return;
  if (holeNumber->numberLabelV2) holeNumber->numberLabelV2->gameObject()->SetActive(false);
  if (Follow::follow) Follow::follow->onFollowPos = false;
  const int id = holeNumber->idLoad;
  if (id < 0 || id >= static_cast<int>(holeNumber->numbers.size())) return;
  const HoleNumber::Number& e = holeNumber->numbers[static_cast<size_t>(id)];
  TargetRules::Finish(e.number, TargetRules::MidColor(e.material.get()));
}
