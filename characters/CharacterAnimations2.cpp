#include "characters/CharacterAnimations2.h"

#include <cmath>

#include "characters/ModelPose.h"
#include "characters/TrailSwitch.h"
#include "engine/SplineProjector.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "flight/ControllerFly.h"
#include "render/TrailRenderer.h"

void CharacterAnimations2::Start() {
  if (splineProjector) splineProjector->motionOffset = Vector2(0, offcetY);
  onEnableTrails = true;
  SwitchTrails(trailRenderers, onEnableTrails, false);
}

void CharacterAnimations2::Update() {
  const Vector3 here = transform()->position();
  const Vector3 m = here - previousPosition;
  magnitude = glm::dot(m, m);
  const bool steered = controller && controller->onMovement && controller->onControll;
  if (steered || idle) {
    if (transformSphere) EaseLocalRotation(*transformSphere, Vector3(-90, 0, 0), 8, Time::deltaTime);
    SwitchTrails(trailRenderers, onEnableTrails, true);
  } else {
    // The roll follows the movement itself (the frame's distance already
    // carries the frame time), so the ball turns alike at any frame rate; a
    // ball standing still has no axis to roll about.
    if (!blockRot && transformSphere && magnitude > 1e-12f) {
      const float dist = std::sqrt(magnitude);
      const Vector3 axis = glm::normalize(glm::cross(m / dist, Vector3(0, -1, 0)));
      if (glm::dot(axis, axis) > 0.5f) {
        const Quaternion q = glm::angleAxis(unitAngle * dist * currentSpeed * gmath::kDeg2Rad, axis);
        const Vector3 p = transformSphere->position();
        transformSphere->SetPosition(here + q * (p - here));
        transformSphere->SetRotation(glm::normalize(q * transformSphere->rotation()));
      }
    }
    SwitchTrails(trailRenderers, onEnableTrails, false);
  }
  previousPosition = here;
}
