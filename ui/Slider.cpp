/*
 * Holds a number within a range and mirrors it into the anchors of the fill and the handle. A drag
 * runs from Follow through SetNormalizedValue to SetValue, and each setter passes through Clean
 * before storing.
 */
#include "ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "ui/RectTransform.h"

float Slider::Clean(float v) const {
  // The bounds are sorted because std::clamp needs lo <= hi. A reversed range still works: from 10
  // to 0, the value 7.5 normalizes to 0.25.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  v = Clean(v);
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clean(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  const float range = maxValue - minValue;
  return range == 0 ? 0.0f : std::clamp((value_ - minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  if (fillRect) {
    fillRect->anchorMin.x = 0;
    fillRect->anchorMax.x = n;
  }
  if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = n;
}

void Slider::Follow(const PointerEvent& e) {
  if (!IsInteractable()) return;
  const RectTransform* area = dragArea ? dragArea : rectTransform();
  // Dividing by the scale brings the width into the local units of the point it is compared with.
  const float width = area->worldRect().width / std::max(1e-6f, std::abs(area->worldScale().x));
  if (width <= 0) return;
  const Vector2 local = area->CanvasToLocal(area->ScreenToCanvas(e.position));
  SetNormalizedValue(local.x / width);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  value_ = Clean(value_);
  UpdateVisuals();
}
