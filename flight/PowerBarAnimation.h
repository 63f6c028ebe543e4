#pragma once
// The launch power bar: a sweep moves `time` back and forth (PowerBarSweep),
// the launch stops it, and the force curve at the stop position is the
// launch force of the run (and of every later relaunch).
#include "engine/AnimationCurve.h"
#include "engine/Component.h"

class PowerBarSweep;

class PowerBarAnimation : public Component {
 public:
  /// The sweep that moves `time` and the needle; Stop() freezes it.
  PowerBarSweep* animationBar = nullptr;
  /// Maps `time` (0..1) to the launch force.
  AnimationCurve animationCurveForce;
  /// Position of the sweep, 0..1 (0.5 is the centre of the gauge).
  float time = 0.0f;
  /// animationCurveForce(time), recomputed every frame.
  float progress = 0.0f;

  /// Freezes the sweep and returns animationCurveForce(time). Later calls
  /// return the same force unless `time` was changed.
  float Stop();
  void Update() override;
};
