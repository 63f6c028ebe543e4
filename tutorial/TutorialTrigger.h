#pragma once
// A trigger volume of a tutorial course: the character flying into it selects
// prompt `id` of the course's prompt controller and passes its steering flag.
// Only the character's own colliders (tag "Player") count.
#include "engine/Component.h"

class TutorialCollider;

class TutorialTrigger : public Component {
 public:
  /// The steering flag it passes.
  bool onEnableControll = true;
  /// The prompt it selects (see TutorialCollider).
  int id = 0;
  /// The prompt controller it drives.
  TutorialCollider* tutorialCollider = nullptr;

  void OnTriggerEnter(Collider& other) override;
};
