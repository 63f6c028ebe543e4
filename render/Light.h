#pragma once
// A directional light: it shines along its object's forward (+Z) axis. The
// renderer lights the scene with the first shown light.
#include "engine/Component.h"
#include "engine/MathTypes.h"

class Light : public Component {
 public:
  Color color = Color::White();
  float intensity = 1.0f;  ///< multiplies color

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
};
