#pragma once
// Keeps an interface area `top` canvas units below its parent's upper edge
// and `bottom` above its lower edge (the area stretches between the insets).
#include "ui/RectTransform.h"

inline void ApplyScreenMargins(RectTransform* area, float top, float bottom) {
  if (!area) return;
  area->SetOffsetMax(Vector2(0, -top));
  area->SetOffsetMin(Vector2(0, bottom));
}
