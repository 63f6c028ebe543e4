#pragma once
// Vector and rotation types shared by every layer.
//
// Axes follow the game's convention: +X right, +Y up, +Z forward (the course
// runs along +Z). Positive angles about an axis turn the way the right-hand
// rule of that axis says; Euler angles are in degrees and compose as
// yaw (Y) * pitch (X) * roll (Z), so roll is applied first.
#include <cmath>

#define GLM_FORCE_XYZW_ONLY
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// RGBA colour, components 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  bool operator==(const Color&) const = default;
};

namespace gmath {

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

/// Rotation from Euler angles in degrees (yaw * pitch * roll).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
/// Euler angles in degrees, each in [0, 360), of a rotation built by Euler().
Vector3 ToEuler(const Quaternion& q);
/// Rotation that looks along `forward` with `up` as close to up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
/// Linear interpolation with t clamped into 0..1.
inline float Lerp(float a, float b, float t) { t = glm::clamp(t, 0.0f, 1.0f); return a + (b - a) * t; }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { t = glm::clamp(t, 0.0f, 1.0f); return a + (b - a) * t; }
inline float Clamp01(float v) { return glm::clamp(v, 0.0f, 1.0f); }
/// The factor of an easing tuned as "`k` of the way per frame at 60 frames per
/// second" for a frame of `dt` seconds: 1 - (1 - k)^(dt * 60). A 1/60 s frame
/// eases by k; two 1/120 s frames ease as far as one 1/60 s frame, so the game
/// eases alike at any frame rate. k is clamped into 0..1.
inline float FrameFactor(float k, float dt) {
  k = Clamp01(k);
  if (k >= 1.0f) return dt > 0.0f ? 1.0f : 0.0f;
  return 1.0f - std::pow(1.0f - k, dt * 60.0f);
}
/// Shortest difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// Angle in degrees between two vectors (0..180).
float Angle(const Vector3& a, const Vector3& b);
/// Moves `current` towards `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
Color LerpColor(const Color& a, const Color& b, float t);
/// Normalised interpolation of rotations along the shorter way, t clamped into 0..1.
Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t);
/// The step of an easing written as "move by rate x frame time of the way":
/// exactly rate x dt at 60 frames per second, and at any other frame rate the
/// step that covers the same share of the way per second (1 - (1 - rate/60)^(60 dt)).
float EaseStep(float rate, float dt);

}  // namespace gmath
