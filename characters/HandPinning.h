#pragma once
// Pins both hands of an animator's rig to two target objects (full weight).
// Shared by the fold-out carrier and the runner.
class Animator;
class Transform;

/// Sets the left- and right-hand goals of `anim` to the targets' world
/// positions with weight 1; a missing target leaves its hand free.
void PinHands(Animator* anim, const Transform* leftArm, const Transform* rightArm);
