#include "render/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "render/Camera.h"
#include "render/RenderRegistry.h"

bool TextLabel::ScreenPlacement(const Camera& camera, Vector3& centre, float& pixelSize) const {
  if (text.empty() || color.a <= 0.0f) return false;
  centre = camera.WorldToScreenPoint(transform()->drawnPosition());
  if (centre.z <= camera.nearClipPlane) return false;
  const float tanHalf = std::tan(std::clamp(camera.fieldOfView, 0.01f, 179.0f) * 0.5f * gmath::kDeg2Rad);
  pixelSize = fontSize * static_cast<float>(camera.pixelHeight()) / (2.0f * centre.z * tanHalf);
  if (pixelSize < minPixelSize) return false;
  pixelSize = std::min(pixelSize, maxPixelSize);
  return true;
}

void TextLabel::OnEnable() { RenderRegistry::Add(RenderRegistry::labels, this); }
void TextLabel::OnDisable() { RenderRegistry::Remove(RenderRegistry::labels, this); }
