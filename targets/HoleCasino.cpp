#include "targets/HoleCasino.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void HoleCasino::LateUpdate() {
  const float dt = Time::deltaTime;
  if (onStop)
    currentSpeed = gmath::Lerp(currentSpeed, 0.0f, gmath::FrameFactor(0.5f / 60.0f, dt));
  else
    currentSpeed = gmath::Lerp(currentSpeed, speed, gmath::FrameFactor(1.0f / 60.0f, dt));
  if (!rotParent) return;
  // A turn about the world's vertical axis, applied on top of the present pose.
  Transform& t = rotParent->transform;
  t.SetRotation(glm::angleAxis(dt * currentSpeed * gmath::kDeg2Rad, Vector3(0, 1, 0)) * t.rotation());
}
