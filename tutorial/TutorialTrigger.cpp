/*
 * Forwards its prompt number and steering flag when a collider tagged Player enters.
 */
#include "tutorial/TutorialTrigger.h"

#include "physics/Collider.h"
#include "tutorial/TutorialCollider.h"

void TutorialTrigger::OnTriggerEnter(Collider& other) {
  if (other.tag() != "Player" || !tutorialCollider) return;
  tutorialCollider->SetIDTrigger(id, onEnableControll);
}
