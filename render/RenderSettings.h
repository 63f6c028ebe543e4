#pragma once
// Scene-wide lighting, fog and sky. Fog is linear in the distance from the
// camera: none before fogStartDistance, full fogColor at fogEndDistance.
#include "engine/MathTypes.h"
#include "render/Material.h"

struct RenderSettings {
  static inline Color ambientLight{0.50f, 0.52f, 0.58f};  ///< added to every lit surface
  static inline bool fog = true;
  static inline float fogStartDistance = 40.0f;   ///< world units from the camera
  static inline float fogEndDistance = 400.0f;    ///< world units from the camera
  static inline Color fogColor{0.98f, 0.86f, 0.72f};
  /// Sky gradient material (ShaderKind::SkyGradient) drawn behind everything
  /// by cameras that clear to the sky; none = the camera's background colour.
  static inline MaterialPtr skybox;

  /// Back to the defaults above (tests, scene builders).
  static void Reset() {
    ambientLight = {0.50f, 0.52f, 0.58f};
    fog = true;
    fogStartDistance = 40.0f;
    fogEndDistance = 400.0f;
    fogColor = {0.98f, 0.86f, 0.72f};
    skybox.reset();
  }
};
