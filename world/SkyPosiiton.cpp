#include "world/SkyPosiiton.h"

#include "engine/GameObject.h"
#include "render/RenderSettings.h"

float SkyPosiiton::HeightFraction(float y) const {
  // A zero top would divide by zero and put NaN into the fog.
  if (!(yPos.y > 0.0f)) return y > 0.0f ? 1.0f : 0.0f;
  return gmath::Clamp01(y / yPos.y);
}

void SkyPosiiton::Update() {
  const float f = HeightFraction(transform()->position().y);
  RenderSettings::fogEndDistance = fogZone.x + (fogZone.y - fogZone.x) * f;
  if (sky) {
    const Vector2 p = posSkyA + (posSkyB - posSkyA) * f;
    sky->SetVector("_BgColorPosition", Vector4(p.x, p.y, 0, 0));
  }
}
