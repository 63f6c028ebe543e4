/*
 * Sets each hand's weight from whether its target exists, and gives a goal position only where
 * there is one to read.
 */
#include "characters/HandPinning.h"

#include "engine/Animator.h"
#include "engine/Transform.h"

void PinHands(Animator* anim, const Transform* leftArm, const Transform* rightArm) {
  if (!anim) return;
  anim->SetIKPositionWeight(AvatarIKGoal::LeftHand, leftArm ? 1.0f : 0.0f);
  anim->SetIKPositionWeight(AvatarIKGoal::RightHand, rightArm ? 1.0f : 0.0f);
  if (leftArm) anim->SetIKPosition(AvatarIKGoal::LeftHand, leftArm->position());
  if (rightArm) anim->SetIKPosition(AvatarIKGoal::RightHand, rightArm->position());
}
