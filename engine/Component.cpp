/*
 * Passes a component's requests on to its object and that object's scene, naming itself as the
 * owner of its routines, so these calls rely on gameObject_ being set.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

Transform* Component::transform() const { return &gameObject_->transform; }

Scene* Component::scene() const { return gameObject_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  // Setting the same value again must not notify the scene twice.
  if (enabled_ == on) return;
  enabled_ = on;
  gameObject_->scene()->OnComponentEnabledChanged(this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return scene()->StartRoutine(this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle handle) { scene()->StopRoutine(this, handle); }

void Component::StopAllRoutines() { scene()->StopAllRoutines(this); }
