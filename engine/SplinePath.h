#pragma once
// A smooth path through control points: the launch path the character runs
// along before take-off, and any other route an object is carried along.
//
// The control points live in the local space of the path's object, so moving,
// turning or scaling the object moves the path with it. The curve is a
// centripetal Catmull-Rom spline through every point (no loops or cusps with
// unevenly spaced points), starting exactly at the first point and ending
// exactly at the last. It is sampled into an arc-length table when the points
// change, so fractions are uniform in length: fraction 0.5 is half way along.
// Lengths are world units (the object's scale counts); the table is rebuilt
// when the object's scale changes.
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"

/// A point on a path, in world space.
struct SplineSample {
  Vector3 position{0, 0, 0};
  Vector3 forward{0, 0, 1};  // unit tangent, direction of increasing fraction
  Vector3 up{0, 1, 0};       // unit, square to forward, as close to the path object's up as it can be
  float percent = 0;         // fraction 0..1 along the path
  /// Unit sideways direction: right of forward when looking along the path with up up.
  Vector3 right() const { return glm::cross(up, forward); }
  /// Orientation that faces along the path with this up.
  Quaternion rotation() const { return gmath::LookRotation(forward, up); }
};

class SplinePath : public Component {
 public:
  SplinePath() = default;

  /// Replaces the control points (local space of this object) and resamples.
  /// Consecutive points closer than 1e-5 count as one.
  void SetPoints(std::vector<Vector3> localPoints);
  /// Moves one control point (local space) and resamples; an index out of range does nothing.
  void SetPoint(int index, const Vector3& localPoint);
  const std::vector<Vector3>& points() const { return points_; }
  int pointCount() const { return static_cast<int>(points_.size()); }

  /// Position, direction and up at `percent` (clamped into 0..1), world space.
  /// With no points the path is the object's origin; with one, that point.
  SplineSample Evaluate(float percent) const;
  /// World position at `percent`.
  Vector3 EvaluatePosition(float percent) const { return Evaluate(percent).position; }
  /// Length in world units between two fractions (clamped into 0..1), never negative.
  float CalculateLength(float from = 0.0f, float to = 1.0f) const;
  /// Fraction reached by moving `distance` world units from `fromPercent`
  /// (backwards when negative), clamped into 0..1.
  float Travel(float fromPercent, float distance) const;
  /// Fraction of the point of the path nearest to `worldPoint`. Scans the whole
  /// table (about 10 us on a 60-unit path): for set-up and tools, not per frame.
  float Project(const Vector3& worldPoint) const;

  /// Samples in the arc-length table (for tests and benchmarks).
  int sampleCount() const { return static_cast<int>(samples_.size()); }

 private:
  // One cubic piece between two control points: p(s) = a + s*(b + s*(c + s*d)), s in 0..1, local space.
  struct Segment {
    Vector3 a, b, c, d;
    Vector3 Position(float s) const { return a + s * (b + s * (c + s * d)); }
    Vector3 Derivative(float s) const { return b + s * (2.0f * c + s * 3.0f * d); }
  };
  // One entry of the arc-length table.
  struct Sample {
    Vector3 local;   // position on the curve, local space
    float param;     // segment index + s
    float distance;  // world length from the start
  };

  void Rebuild();
  void RebuildTable(const glm::mat3& linear) const;
  glm::mat3 LinearPart(Vector3* origin) const;
  // Rebuilds the table when the object's scale no longer matches it.
  void Refresh(const glm::mat3& linear) const;
  float PercentToParam(float percent, Vector3* chordDir) const;

  std::vector<Vector3> points_;
  std::vector<Segment> segments_;
  mutable std::vector<Sample> samples_;
  mutable glm::mat3 tableMetric_{1.0f};  // linear^T * linear the table was measured with
  mutable float length_ = 0;
};
