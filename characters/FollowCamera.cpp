/*
 * Moves the camera first and aims it second, so the view direction fits the new position.
 */
#include "characters/FollowCamera.h"

#include "engine/Time.h"
#include "engine/Transform.h"

void FollowCamera::LateUpdate() {
  if (!target) return;
  Transform& t = *transform();
  const Vector3 goal = target->position() + offset;
  t.SetPosition(gmath::Lerp(t.position(), goal, gmath::EaseStep(rate, Time::deltaTime)));
  t.LookAt(target->position() + lookAbove);
}
