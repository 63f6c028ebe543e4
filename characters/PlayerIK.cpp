#include "characters/PlayerIK.h"

#include "characters/HandPinning.h"
#include "engine/Transform.h"

void PlayerIK::UpdateIK() { PinHands(anim, leftArm, rightArm); }

void PlayerIK::OnAnimatorIK(int) {
  // The model goes back to its parent's origin before the hands are bent, so
  // they reach the targets from where the model is drawn.
  LateUpdate();
  if (isActiveIK) UpdateIK();
}

void PlayerIK::LateUpdate() {
  transform()->SetLocalPosition(Vector3(0));
  transform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
}
