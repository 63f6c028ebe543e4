#include "engine/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"

namespace {
constexpr float kEps = 1e-6f;

// Any unit vector at right angles to `v`.
Vector3 Perpendicular(const Vector3& v) {
  const Vector3 a = std::fabs(v.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
  return glm::normalize(glm::cross(v, a));
}
}  // namespace

void SolveTwoBoneIK(Transform& upper, Transform& lower, const Transform& end, const Vector3& goalIn, float weight,
                    const Vector3& bendHint) {
  weight = gmath::Clamp01(weight);
  if (weight <= 0) return;
  const Vector3 a0 = upper.position();
  const Vector3 b0 = lower.position();
  const Vector3 c0 = end.position();
  const Vector3 goal = c0 + (goalIn - c0) * weight;
  const float la = glm::length(b0 - a0), lb = glm::length(c0 - b0);
  if (la < kEps || lb < kEps) return;
  const Vector3 toGoal = goal - a0;
  const float reach = glm::length(toGoal);
  // Keep the elbow a hair away from fully straight or fully folded, where the
  // bend plane is undefined.
  const float margin = 1e-4f * (la + lb);
  const float c = std::clamp(reach, std::fabs(la - lb) + margin, la + lb - margin);

  // 1. Elbow: set the angle between the two bones for the distance c.
  const Vector3 u = (b0 - a0) / la;
  const Vector3 v = (c0 - b0) / lb;
  Vector3 n = glm::cross(u, v);
  if (glm::dot(n, n) < 1e-8f) {
    n = glm::cross(bendHint, u);
    if (glm::dot(n, n) < 1e-8f) n = Perpendicular(u);
  }
  n = glm::normalize(n);
  const float current = std::acos(std::clamp(glm::dot(u, v), -1.0f, 1.0f));
  const float cosInterior = std::clamp((la * la + lb * lb - c * c) / (2 * la * lb), -1.0f, 1.0f);
  const float wanted = 3.14159265f - std::acos(cosInterior);
  const Quaternion bend = glm::angleAxis(wanted - current, n);
  lower.SetRotation(glm::normalize(bend * lower.rotation()));

  // 2. Shoulder: swing the limb so the end lies on the line to the goal.
  if (reach < kEps) return;
  const Vector3 toEnd = end.position() - a0;
  if (glm::dot(toEnd, toEnd) < kEps) return;
  const Quaternion swing = glm::rotation(glm::normalize(toEnd), toGoal / reach);
  upper.SetRotation(glm::normalize(swing * upper.rotation()));
}
