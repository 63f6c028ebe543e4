#pragma once
// The characters' model poses: the model's local rotation and position eased
// towards a set pose by "rate x frame time" of the way each frame, in the
// frame-rate independent form (the same motion per second at any rate).
#include "engine/MathTypes.h"

class Transform;

/// Eases the local rotation towards Euler `euler` (degrees).
void EaseLocalRotation(Transform& t, const Vector3& euler, float rate, float dt);
/// Eases the local position towards `position`.
void EaseLocalPosition(Transform& t, const Vector3& position, float rate, float dt);
