#pragma once
// The inner trigger of a numbered hole that finishes at once, at any speed,
// from the first physics step the player is inside:
// the camera stops following the character's position and the level passes
// with the hole's active entry.
#include "engine/Component.h"

class HoleNumber;

class HoleTriggerFinish : public Component {
 public:
  HoleNumber* holeNumber = nullptr;  ///< the hole's palette (set in the scene)

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

 private:
  void FinishHere(Collider& other);
};
