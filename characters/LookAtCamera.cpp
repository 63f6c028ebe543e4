/*
 * Copies the camera's direction, not its position, skipping a forward vector of almost no length.
 */
#include "characters/LookAtCamera.h"

#include "engine/Transform.h"
#include "render/Camera.h"

void LookAtCamera::Update() {
  if (!Camera::main) return;
  const Vector3 f = Camera::main->transform()->forward();
  if (glm::dot(f, f) < 1e-12f) return;
  transform()->SetForward(f);
}
