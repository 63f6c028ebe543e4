/*
 * Stores a fraction along the path and writes the matching world pose to the target's transform.
 * The setters and LateUpdate all go through Place, which looks the target up by handle each time.
 */
#include "engine/SplineProjector.h"

#include <cmath>

#include "engine/Scene.h"

void SplineProjector::SetTarget(Transform* target) {
  targetHandle_ = target ? target->gameObject()->handle() : ObjectHandle{};
  Place();
}

void SplineProjector::ClearTarget() { targetHandle_ = {}; }

Transform* SplineProjector::target() const {
  // Held by handle: a target destroyed mid-scene is dropped, never moved through a stale pointer.
  if (!targetHandle_) return nullptr;
  Scene* s = scene();
  GameObject* obj = s ? s->Resolve(targetHandle_) : nullptr;
  return obj ? &obj->transform : nullptr;
}

void SplineProjector::SetDistance(float distance) {
  const float length = spline ? spline->CalculateLength() : 0.0f;
  // What is kept is the fraction, so 5 units on a 20-unit path is stored as 0.25 and GetDistance
  // changes if the path is later rescaled.
  percent_ = length > 0 && !std::isnan(distance) ? glm::clamp(distance / length, 0.0f, 1.0f) : 0.0f;
  Place();
}

void SplineProjector::SetPercent(float percent) {
  percent_ = std::isnan(percent) ? 0.0f : glm::clamp(percent, 0.0f, 1.0f);
  Place();
}

float SplineProjector::GetDistance() const { return spline ? spline->CalculateLength(0, percent_) : 0.0f; }

SplineSample SplineProjector::result() const { return spline ? spline->Evaluate(percent_) : SplineSample{}; }

void SplineProjector::LateUpdate() { Place(); }

void SplineProjector::Place() {
  if (!spline) return;
  Transform* t = target();
  if (!t) {
    // Forgets a handle that no longer resolves, so later calls return early from target().
    targetHandle_ = {};
    return;
  }
  const SplineSample s = spline->Evaluate(percent_);
  t->SetPosition(s.position + s.right() * motionOffset.x + s.up * motionOffset.y);
  if (applyRotation) t->SetRotation(s.rotation());
}
