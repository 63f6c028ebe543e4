#pragma once
// The trigger in a numbered hole's opening: flashes the hole's light when the
// player enters, moves the player to the in-hole layer while inside (so it
// drops past the ground into the pit), stops the hole's cycling, and finishes
// the level with the hole's active entry once the player is at rest inside.
// Leaving puts the player back on the normal layer, whatever the state of play.
#include "engine/Component.h"

class ControllerFly;
class HoleNumber;

class Hole : public Component {
 public:
  HoleNumber* holeNumber = nullptr;        ///< this hole's palette (set in the scene)
  ControllerFly* controllerFly = nullptr;  ///< taken from ControllerFly::controller at start

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};
