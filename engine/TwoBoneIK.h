#pragma once
// Analytic two-bone inverse kinematics for a limb of rigid parts (shoulder,
// elbow, hand): turns the upper and lower joints so that the end reaches the
// goal, or points straight at it when the goal is out of reach.
#include "engine/MathTypes.h"

class Transform;

/// Moves `end` (a joint below `lower`, itself below `upper`) towards `goal`
/// (world) by `weight` 0..1 of the way. While the limb is straight the middle
/// joint bends out towards `bendHint` (a world direction).
void SolveTwoBoneIK(Transform& upper, Transform& lower, const Transform& end, const Vector3& goal, float weight,
                    const Vector3& bendHint);
