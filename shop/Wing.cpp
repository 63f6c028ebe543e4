/*
 * Eases a pair of wings toward an open or folded scale and switches its trails and effect along
 * with it. Scaling advances by one step per call, while emitters and effect change only when their
 * flag differs from the wanted state. Start clears those flags, so the first OpenWing afterwards
 * switches them on.
 */
#include "shop/Wing.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "render/TrailRenderer.h"

void Wing::Start() {
  if (onTrail) {
    for (TrailRenderer* t : trailObject)
      if (t) t->emitting = false;
    onEnableTrails = false;
  }
  if (onParticle) {
    if (particle) particle->SetActive(false);
    onEnableParticle = false;
  }
}

void Wing::OpenWing() {
  if (onScale && scaleTransform) {
    const Vector3 s = scaleTransform->localScale;
    const Vector3 goal = oneXScale ? Vector3(1.0f, s.y, s.z) : Vector3(1.0f, s.y, 1.0f);
    // The fraction is capped at 1: at rate 8, a 0.2 s frame gives 1.6 and would otherwise
    // overshoot the goal.
    scaleTransform->SetLocalScale(s + (goal - s) * std::min(Time::deltaTime * speedOpen, 1.0f));
  }
  if (onTrail && !onEnableTrails) {
    for (TrailRenderer* t : trailObject)
      if (t) t->emitting = true;
    onEnableTrails = true;
  }
  if (onParticle && !onEnableParticle) {
    if (particle) particle->SetActive(true);
    onEnableParticle = true;
  }
}

void Wing::CloseWing(bool deltaTime) {
  if (onScale && scaleTransform) {
    const Vector3 s = scaleTransform->localScale;
    const Vector3 goal = oneXScale ? Vector3(0.0f, s.y, s.z) : Vector3(0.0f, s.y, 0.0f);
    scaleTransform->SetLocalScale(deltaTime ? s + (goal - s) * std::min(Time::deltaTime * speedClose, 1.0f) : goal);
  }
  if (onTrail && onEnableTrails) {
    for (TrailRenderer* t : trailObject)
      if (t) t->emitting = false;
    onEnableTrails = false;
  }
  if (onParticle && onEnableParticle) {
    if (particle) particle->SetActive(false);
    onEnableParticle = false;
  }
}
