#pragma once
// A stand-alone sliding bar widget: the handle sweeps across its area and back
// while CanMove is set, its pace shaped by a curve. Available to any screen
// that wants a sweeping bar; the launch uses PowerBarAnimation instead.
#include "engine/AnimationCurve.h"
#include "engine/Component.h"

class Transform;

class PowerBar : public Component {
 public:
  /// Maps Value to a curved value (GetValueCurve).
  AnimationCurve valueProgress;
  /// Maps the sweep progress to the handle value.
  AnimationCurve ProgressSpeedCurve;
  /// Seconds for one sweep in one direction at progress rate 1.
  float MovementTime = 2.0f;
  /// Current handle value, 0..1.
  float Value = 0.0f;
  /// The area the handle moves across: its local x scale is the width.
  Transform* HandleArea = nullptr;
  /// The handle; its local position becomes (width * Value, 0.5).
  Transform* Handle = nullptr;
  /// The bar moves only while set.
  bool CanMove = false;
  bool _moveRight = false;
  float _progress = 0.0f;

  void ResetProgress() { _progress = 0.0f; }
  float GetValueCurve() const { return valueProgress.Evaluate(Value); }
  void Update() override;
};
