#pragma once
// Small helpers shared by the flight controller's source files.
#include "engine/MathTypes.h"

namespace flight_detail {
/// Angle interpolation along the shorter arc, factor clamped to 0..1 (degrees).
inline float LerpAngle(float a, float b, float t) { return a + gmath::DeltaAngle(a, b) * gmath::Clamp01(t); }
}  // namespace flight_detail
