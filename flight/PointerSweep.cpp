/*
 * Advances a phase by scaled frame time, wrapped at 1, and writes its sine to the pointer's x
 * alone.
 */
#include "flight/PointerSweep.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"

void PointerSweep::Update() {
  if (!pointer || period <= 0.0f) return;
  phase_ = std::fmod(phase_ + Time::deltaTime / period, 1.0f);
  Vector3 p = pointer->localPosition;
  p.x = range * std::sin(phase_ * 6.2831853f);
  pointer->SetLocalPosition(p);
}
