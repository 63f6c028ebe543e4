#pragma once
// Pins a model's hands to two targets by inverse kinematics while
// `isActiveIK`, and keeps the model at its parent's origin whatever the
// animation does. Sits on the model beside its animator.
#include "engine/Component.h"

class Animator;
class Transform;

class PlayerIK : public Component {
 public:
  Transform* leftArm = nullptr;   ///< hand targets
  Transform* rightArm = nullptr;
  Animator* anim = nullptr;
  bool isActiveIK = true;  ///< switched by the ground runner

  /// Both hand goals onto the hand targets.
  void UpdateIK();
  void OnAnimatorIK(int layer) override;
  void LateUpdate() override;
};
