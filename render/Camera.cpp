/*
 * Turns the camera's pose and lens settings into view and projection matrices, converts points
 * between world and image, and keeps the main camera chosen as cameras are shown and hidden. A
 * world point goes through view, clip and viewport to pixels. The way back inverts no matrix but
 * works from the field of view and depth, so both directions must keep the same clamped angle and
 * image size.
 */
#include "render/Camera.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "render/RenderRegistry.h"

int Camera::pixelWidth() const {
  if (pixelWidthOverride > 0) return pixelWidthOverride;
  // The minimum of 1 keeps aspect() from dividing by zero while the screen has no size.
  return targetTexture ? targetTexture->width() : std::max(Screen::width, 1);
}
int Camera::pixelHeight() const {
  if (pixelHeightOverride > 0) return pixelHeightOverride;
  return targetTexture ? targetTexture->height() : std::max(Screen::height, 1);
}

Matrix4 Camera::worldToCameraMatrix() const {
  const Transform& t = *transform();
  // Position and rotation only: a scaled camera object does not distort the image.
  const Matrix4 camToWorld = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // The Z flip puts a point 5 units ahead at view z -5, which WorldToViewportPoint turns back into
  // depth 5.
  return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(camToWorld);
}

Matrix4 Camera::projectionMatrix() const {
  const float fov = std::clamp(fieldOfView, 0.01f, 179.0f) * gmath::kDeg2Rad;
  const float n = std::max(nearClipPlane, 1e-4f);
  // Keeps far beyond near, or the projection would divide by zero when they are equal.
  const float f = std::max(farClipPlane, n * 1.001f);
  return glm::perspective(fov, aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
  const Vector4 clip = projectionMatrix() * view;
  const float depth = -view.z;
  // On the camera plane the projection is undefined; keep x, y finite.
  const float w = std::abs(clip.w) > 1e-20f ? clip.w : 1e-20f;
  return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, depth);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return Vector3(v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& pixel) const {
  const float tanHalf = std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * gmath::kDeg2Rad);
  const float nx = pixel.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
  const float ny = pixel.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
  // Half the image spans tanHalf * depth, so x = 600 of 800 pixels gives nx = 0.5, half of that to
  // the right.
  const Vector3 local(nx * tanHalf * aspect() * pixel.z, ny * tanHalf * pixel.z, pixel.z);
  const Transform& t = *transform();
  return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector3& pixel) const {
  const float n = std::max(nearClipPlane, 1e-4f);
  const Vector3 onNear = ScreenToWorldPoint(Vector3(pixel.x, pixel.y, n));
  Ray r;
  r.origin = onNear;
  // Needs the positive near distance above; at depth 0 both points would coincide and leave no
  // direction.
  r.direction = glm::normalize(onNear - transform()->position());
  return r;
}

void Camera::OnEnable() {
  RenderRegistry::Add(RenderRegistry::cameras, this);
  if (!main && !targetTexture) main = this;
}

void Camera::OnDisable() {
  RenderRegistry::Remove(RenderRegistry::cameras, this);
  if (main != this) return;
  main = nullptr;
  // This camera has already left the list, so it cannot choose itself again.
  for (Camera* c : RenderRegistry::cameras)
    if (!c->targetTexture) {
      main = c;
      break;
    }
}
