/*
 * Both functions close part of the remaining gap each call: at rate 2 and 60 frames per second,
 * one thirtieth.
 */
#include "characters/ModelPose.h"

#include "engine/Transform.h"

void EaseLocalRotation(Transform& t, const Vector3& euler, float rate, float dt) {
  t.SetLocalRotation(gmath::Nlerp(t.localRotation, gmath::Euler(euler), gmath::EaseStep(rate, dt)));
}

void EaseLocalPosition(Transform& t, const Vector3& position, float rate, float dt) {
  t.SetLocalPosition(gmath::Lerp(t.localPosition, position, gmath::EaseStep(rate, dt)));
}
