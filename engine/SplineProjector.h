#pragma once
// Carries a target object along a SplinePath: the character on the launch
// path is placed by distance, turned to face along the path and shifted by a
// sideways / vertical motion offset that the finger steers.
//
// The target is placed whenever the projector moves (SetDistance, SetPercent,
// SetTarget) and again in every LateUpdate while it has one, so an offset
// changed during Update shows in the same frame. A target with a physics body
// is moved through its transform like any other; the physics layer reads the
// transforms of kinematic bodies before each step.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/SplinePath.h"

class SplineProjector : public Component {
 public:
  SplineProjector() = default;

  /// The path followed; set by the scene builder. Without one nothing moves.
  SplinePath* spline = nullptr;
  /// World units: x along the path's right (positive to the right when looking
  /// along the path), y along its up. Applied each time the target is placed.
  Vector2 motionOffset{0, 0};
  /// Turn the target to face along the path (default on).
  bool applyRotation = true;

  /// Starts carrying `target` (nullptr clears) and places it at once.
  void SetTarget(Transform* target);
  /// Stops carrying the target; it stays where it is.
  void ClearTarget();
  /// The carried target, or nullptr (also after it was destroyed).
  Transform* target() const;

  /// Moves to `distance` world units from the start of the path, clamped into the path.
  void SetDistance(float distance);
  /// Moves to `percent` (clamped into 0..1).
  void SetPercent(float percent);
  /// Current fraction 0..1 along the path.
  float GetPercent() const { return percent_; }
  /// Current distance from the start of the path in world units.
  float GetDistance() const;
  /// The path point at the current fraction, offset not included.
  SplineSample result() const;

  void LateUpdate() override;

 private:
  void Place();
  float percent_ = 0;
  ObjectHandle targetHandle_;
};
