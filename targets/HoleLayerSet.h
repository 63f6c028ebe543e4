#pragma once
// A trigger of a numbered hole that only moves the player to the in-hole
// layer (once per visit) and stops the hole's cycling; leaving undoes both.
#include "engine/Component.h"

class HoleNumber;

class HoleLayerSet : public Component {
 public:
  HoleNumber* holeNumber = nullptr;  ///< the hole's palette (set in the scene)
  bool enterTrigger = false;         ///< handled since the player last left

  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};
