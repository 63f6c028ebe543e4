/*
 * Evaluates the force curve at the sweep's position, every frame for display and afresh on
 * stopping.
 */
#include "flight/PowerBarAnimation.h"

#include "flight/PowerBarSweep.h"

float PowerBarAnimation::Stop() {
  if (animationBar) animationBar->playing = false;
  return animationCurveForce.Evaluate(time);
}

void PowerBarAnimation::Update() { progress = animationCurveForce.Evaluate(time); }
