/*
 * Scales a marker each frame by the player's distance, measured between world positions; without a
 * flight controller at start it keeps its size.
 */
#include "targets/UIHole.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "flight/ControllerFly.h"

float UIHole::GetDistance(const Vector3& start, const Vector3& target) {
  targetVector = target - start;
  squaredDistance = glm::dot(targetVector, targetVector);
  return std::sqrt(squaredDistance);
}

void UIHole::Start() { controllerFly = ControllerFly::controller; }

void UIHole::LateUpdate() {
  if (!controllerFly) return;
  const float d = GetDistance(controllerFly->transform()->position(), transform()->position());
  // At 50 units the scale is 1; at 7.5 it is 0.15, the hiding limit.
  const float s = gmath::Lerp(0.0f, 2.0f, d / 100.0f);
  if (s <= 0.15f) gameObject()->SetActive(false);
  transform()->SetLocalScale(Vector3(s, s, s));
}
