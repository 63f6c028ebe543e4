#pragma once
// Tells the flying character's animator what the flight is doing, from the
// flight controller's flags: "Run" on the launch path, "Air" in the air,
// "Ground" lying on the ground after the take-off; at the take-off it fires
// "Jump1" through the character (the jump pose) and, a tuck later, any other
// trigger to bring the standing poses back. "Fly" is the character's own.
#include "engine/Component.h"

class Animator;
class CharacterAnimations3;
class ControllerFly;

class FlightAnimatorFeed : public Component {
 public:
  ControllerFly* controller = nullptr;
  Animator* animator = nullptr;
  CharacterAnimations3* character = nullptr;
  /// Scaled seconds the jump pose lasts after the take-off.
  float tuckSeconds = 0.5f;

  void Update() override;

 private:
  Routine Tuck();
  bool wasOnPath_ = false;
};
