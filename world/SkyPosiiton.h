#pragma once
// Fog and sky that change with height: every frame, with f = own world y /
// yPos.y clamped to 0..1, the scene's fog end distance goes from fogZone.x
// (on the ground) to fogZone.y (at the top), and the sky material's
// "_BgColorPosition" from posSkyA to posSkyB. Put it on an object that keeps
// level with the camera.
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "render/Material.h"

class SkyPosiiton : public Component {
 public:
  /// Fog end distance at height 0 (x) and at the top (y), world units.
  Vector2 fogZone{0, 0};
  /// y: the top height, world units (x is not read). A top of 0 or less counts
  /// every height above 0 as the top.
  Vector2 yPos{0, 500};
  /// Sky gradient positions (see ShaderKind::SkyGradient) at height 0 and at the top.
  Vector2 posSkyA{0, 0};
  Vector2 posSkyB{0, 0};
  /// The sky material; optional (fog only without it).
  MaterialPtr sky;

  void Update() override;

  /// f for a height: y / yPos.y clamped to 0..1.
  float HeightFraction(float y) const;
};
