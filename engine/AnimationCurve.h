#pragma once
// Keyframed curves: speed profiles, force curves, distance factors, flash fades.
//
// Between two keys the value follows a cubic Hermite segment; tangents are
// slopes in value per unit of time. The segment from k0 to k1 uses
// k0.outTangent and k1.inTangent. An infinite tangent on either side makes the
// segment a step that holds k0's value until k1. Outside the keys the curve
// holds the first or last value. An empty curve evaluates to 0.
#include <vector>

/// One key of a curve.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at this key (value per unit time)
  float outTangent = 0;  // slope leaving this key
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys in any order; they are sorted by time. Keys sharing a time keep the last one given.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// A flat curve of `value` from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float value);
  /// A straight line from (t0, v0) to (t1, v1), both tangents the line's slope.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// A curve through the points (time, value) with tangents chosen for a smooth
  /// shape that never overshoots between keys (flat at local peaks and valleys).
  static AnimationCurve Smooth(std::vector<Keyframe> points);

  /// Value at `t`. Cheap: a binary search over the keys, no allocation.
  /// A NaN time gives the first key's value.
  float Evaluate(float t) const;
  float operator()(float t) const { return Evaluate(t); }

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  bool empty() const { return keys_.empty(); }
  /// Adds a key (replacing one at the same time) and keeps the keys sorted.
  void AddKey(const Keyframe& key);
  /// Recomputes every tangent as Smooth() does, keeping times and values.
  void SmoothTangents();

  bool operator==(const AnimationCurve&) const = default;

 private:
  void SortKeys();
  std::vector<Keyframe> keys_;
};
