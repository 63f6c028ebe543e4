/*
 * Projects the eight corners of a box to the screen and bounds them, and lists the component in
 * RenderRegistry while it is enabled, where LabelLayout finds it.
 */
#include "render/LabelKeepOut.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "render/Camera.h"
#include "render/LabelLayout.h"
#include "render/RenderRegistry.h"

bool LabelKeepOut::ScreenArea(const Camera& camera, ScreenBox& out) const {
  const Matrix4 toWorld = transform()->drawnLocalToWorldMatrix();
  Vector2 lo(1e9f), hi(-1e9f);
  bool any = false;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick the signs: 5 gives +x, -y, +z.
    const Vector3 corner = center + halfExtents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    const Vector3 s = camera.WorldToScreenPoint(Vector3(toWorld * Vector4(corner, 1.0f)));
    // Corners not beyond the near plane are left out of the bounds.
    if (s.z <= camera.nearClipPlane) continue;
    lo = glm::min(lo, Vector2(s.x, s.y));
    hi = glm::max(hi, Vector2(s.x, s.y));
    any = true;
  }
  if (!any) return false;
  out = {lo, hi};
  return true;
}

void LabelKeepOut::OnEnable() { RenderRegistry::Add(RenderRegistry::labelKeepOuts, this); }
void LabelKeepOut::OnDisable() { RenderRegistry::Remove(RenderRegistry::labelKeepOuts, this); }
