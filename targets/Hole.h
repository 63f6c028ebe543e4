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

  // Beyond the declared fields: the hole's lip. The trigger sits low in the
  // pit, so a character can come to rest on the edge of the opening beside
  // it. Radii across the ground from this object, 0 = not checked.
  /// A rest with the character's centre within the opening finishes here.
  float openingRadius = 0.0f;
  /// A rest on the rim beyond the opening lies on the field: the run is lost.
  float rimRadius = 0.0f;
  /// How far above the ground a resting character's centre may be.
  static constexpr float kLipHeight = 1.5f;

  void Start() override;
  /// The lip: a rest beside the trigger, on the opening's edge or the rim.
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  /// Hides the floating label and finishes with the hole's active entry.
  void FinishWithActiveEntry();
};
