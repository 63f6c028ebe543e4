#pragma once
// Scenery settings of one look of the world: the objects it switches off, its
// sky material and height-driven sky, and its fog. A plain holder that the
// scene builder fills and the developer tools read; it does nothing itself.
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "render/Material.h"

class GameObject;
class SkyPosiiton;

class BiomeCPI : public Component {
 public:
  GameObject* disableObject = nullptr;
  GameObject* disableObject2 = nullptr;
  /// Sky gradient material (ShaderKind::SkyGradient).
  MaterialPtr skybox;
  /// The component that moves fog and sky with height.
  SkyPosiiton* skyPosiiton = nullptr;
  Color colorFog{0.98f, 0.86f, 0.72f};
  /// Linear fog range, world units from the camera.
  float startFog = 40.0f;
  float endFog = 400.0f;
};
