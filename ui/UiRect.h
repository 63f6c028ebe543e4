#pragma once
// An axis-aligned rectangle in canvas units: origin at the bottom-left of the
// canvas, y up (the same orientation as the pointer).
#include "engine/MathTypes.h"

struct UiRect {
  float x = 0, y = 0;           ///< bottom-left corner
  float width = 0, height = 0;  ///< never negative once computed

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  /// Edges inclusive, so a tap on the border counts.
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  /// Overlap of two rectangles (empty when they do not meet).
  UiRect Intersect(const UiRect& o) const {
    const float x0 = glm::max(x, o.x), y0 = glm::max(y, o.y);
    const float x1 = glm::min(xMax(), o.xMax()), y1 = glm::min(yMax(), o.yMax());
    return {x0, y0, glm::max(0.0f, x1 - x0), glm::max(0.0f, y1 - y0)};
  }
  bool operator==(const UiRect&) const = default;
  static UiRect FromMinMax(Vector2 mn, Vector2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
};

/// How far a ray from the centre of a box with half size `half` and corners
/// rounded by `radius` runs along `dir` (a unit vector) before it leaves the
/// box: a part-way round fill of a rounded face reaches this far, so a round
/// clock fills as a disc and not as a square.
inline float RoundedBoxReach(Vector2 half, float radius, Vector2 dir) {
  const float ax = glm::abs(dir.x), ay = glm::abs(dir.y);
  const float flat = glm::min(ax > 1e-6f ? half.x / ax : 1e9f, ay > 1e-6f ? half.y / ay : 1e9f);
  const float r = glm::clamp(radius, 0.0f, glm::min(half.x, half.y));
  const Vector2 hit = dir * flat;
  if (r <= 0 || glm::abs(hit.x) <= half.x - r || glm::abs(hit.y) <= half.y - r) return flat;
  // Past the straight part of both sides: the ray leaves through the corner's circle.
  const Vector2 corner{glm::sign(dir.x) * (half.x - r), glm::sign(dir.y) * (half.y - r)};
  const float b = glm::dot(dir, corner);
  return b + glm::sqrt(glm::max(0.0f, b * b - glm::dot(corner, corner) + r * r));
}

/// Where content sits inside its rectangle (texts, layout groups).
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

/// Horizontal share 0 (left), 0.5, 1 (right) and vertical share 0 (bottom),
/// 0.5, 1 (top) of an anchor.
inline Vector2 AnchorFraction(TextAnchor a) {
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}
