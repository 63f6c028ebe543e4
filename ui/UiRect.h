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
