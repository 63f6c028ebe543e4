/*
 * Projects the label's position through the camera and gives up at the first visibility test that
 * fails. Being enabled or disabled puts it in or takes it out of the list the renderer draws from.
 */
#include "render/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "render/Camera.h"
#include "render/RenderRegistry.h"

// The outputs may already be written when this returns false, so they count only after true.
bool TextLabel::ScreenPlacement(const Camera& camera, Vector3& centre, float& pixelSize) const {
  if (text.empty() || color.a <= 0.0f) return false;
  centre = camera.WorldToScreenPoint(transform()->drawnPosition());
  if (centre.z <= camera.nearClipPlane || DrawnAlpha(centre.z) <= 0.0f) return false;
  // The clamp keeps the tangent finite and above zero, as it is divided by below.
  const float tanHalf = std::tan(std::clamp(camera.fieldOfView, 0.01f, 179.0f) * 0.5f * gmath::kDeg2Rad);
  pixelSize = fontSize * static_cast<float>(camera.pixelHeight()) / (2.0f * centre.z * tanHalf);
  // Tested before the two caps, so a cap that shrinks the line below minPixelSize does not hide
  // it.
  if (pixelSize < minPixelSize) return false;
  pixelSize = std::min(pixelSize, maxPixelSize);
  if (maxScreenShare > 0.0f) pixelSize = std::min(pixelSize, maxScreenShare * static_cast<float>(camera.pixelHeight()));
  // Wholly beside the view (a line is never wider than a few of its heights).
  const float margin = pixelSize * 4.0f;
  if (centre.x < -margin || centre.x > static_cast<float>(camera.pixelWidth()) + margin || centre.y < -margin ||
      centre.y > static_cast<float>(camera.pixelHeight()) + margin)
    return false;
  return true;
}

float TextLabel::DrawnAlpha(float depth) const {
  if (fadeFar <= 0.0f) return color.a;
  // The floor avoids dividing by zero when fadeNear equals fadeFar; the fade is then almost a
  // step.
  const float span = std::max(fadeFar - fadeNear, 1e-3f);
  return color.a * std::clamp((fadeFar - depth) / span, 0.0f, 1.0f);
}

void TextLabel::OnEnable() { RenderRegistry::Add(RenderRegistry::labels, this, listed_); }
void TextLabel::OnDisable() { RenderRegistry::Remove(RenderRegistry::labels, this, listed_); }
