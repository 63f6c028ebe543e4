#pragma once
// A teleport on the course: the character that enters it vanishes, reappears
// at pointB, is boosted on and grows back. Works once per scene load.
#include "engine/Component.h"
#include "engine/Routine.h"

class Transform;

class Teleport : public Component {
 public:
  /// Set by the scene builder: entry (unused by the logic) and destination.
  void SetPoints(Transform* a, Transform* b) {
    pointA = a;
    pointB = b;
  }
  bool isTriggeredValue() const { return isTriggered; }

  void OnTriggerEnter(Collider& other) override;

 private:
  Routine TeleportSequence();
  Transform* pointA = nullptr;
  Transform* pointB = nullptr;
  bool isTriggered = false;
};
