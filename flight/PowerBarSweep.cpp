/*
 * Advances the phase in scaled time, folds it into the bar's time, then places the needle from
 * that.
 */
#include "flight/PowerBarSweep.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "flight/PowerBarAnimation.h"

void PowerBarSweep::Update() {
  if (!bar) return;
  if (playing && period > 0.0f) {
    phase = std::fmod(phase + Time::deltaTime / period, 2.0f);
    // The second pass runs backwards: phase 1.3 gives time 0.7.
    bar->time = phase <= 1.0f ? phase : 2.0f - phase;
  }
  PlaceNeedle();
}

void PowerBarSweep::PlaceNeedle() const {
  if (!bar || !needle) return;
  Vector3 p = needle->localPosition;
  p.x = (bar->time - 0.5f) * 2.0f * halfWidth;
  needle->SetLocalPosition(p);
}
