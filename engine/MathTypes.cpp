/*
 * Rotation, angle and easing helpers on top of glm. Euler and ToEuler share the yaw * pitch * roll
 * order, so a change to one needs the matching change in the other. LookRotation, Angle and Nlerp
 * test for near-zero lengths before dividing.
 */
#include "engine/MathTypes.h"

#include <cmath>

namespace gmath {

Quaternion Euler(const Vector3& d) {
  const Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, Vector3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

static float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  // fmod keeps the sign of its input, so -30 becomes 330. A tiny negative angle plus 360 can round
  // to 360 itself, which the next line folds to 0.
  if (a < 0) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Vector3 ToEuler(const Quaternion& qIn) {
  // Matrix of R = Ry * Rx * Rz; m[col][row] in glm.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  const float r12 = m[2][1];  // row 1, col 2 = -sin(x)
  float x, y, z;
  const float sx = glm::clamp(-r12, -1.0f, 1.0f);
  x = std::asin(sx);
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold roll into yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    // At a pitch of about 90 or -90 degrees yaw and roll turn about the same axis, so only their
    // combination is known and y carries it.
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
  if (glm::dot(forwardIn, forwardIn) < 1e-12f) return Quaternion(1, 0, 0, 0);
  const Vector3 f = glm::normalize(forwardIn);
  Vector3 r = glm::cross(upIn, f);
  // With up parallel to forward the cross product vanishes; world Y replaces up, or X when forward
  // itself is nearly vertical.
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(std::fabs(f.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

// From 350 to 10 the remainder is -340, and adding 360 gives 20; from 190 to 10 it is -180, which
// becomes 180.
float DeltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

float Angle(const Vector3& a, const Vector3& b) {
  const float den = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (den < 1e-15f) return 0;
  return std::acos(glm::clamp(glm::dot(a, b) / den, -1.0f, 1.0f)) * kRad2Deg;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

Color LerpColor(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quaternion Nlerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Clamp01(t);
  const Quaternion b = glm::dot(a, bIn) < 0 ? -bIn : bIn;
  const Quaternion q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  const float len2 = glm::dot(q, q);
  return len2 > 1e-20f ? q / std::sqrt(len2) : b;
}

float EaseStep(float rate, float dt) {
  const float perFrame = rate / 60.0f;
  if (!(dt > 0) || !(rate > 0)) return 0;
  if (perFrame >= 1.0f) return 1;
  // With rate 6, perFrame is 0.1: a 1/60 s frame steps 0.1 and a 1/30 s frame 1 - 0.9^2 = 0.19.
  return Clamp01(1.0f - std::pow(1.0f - perFrame, dt * 60.0f));
}

}  // namespace gmath
