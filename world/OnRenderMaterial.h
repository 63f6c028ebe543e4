#pragma once
// A full-screen image effect on a camera: while enabled, the camera renders
// a depth texture and every image it renders is copied to the screen through
// `EffectMaterial` (ShaderKind::FullScreen). Sits on the camera's object.
#include "engine/Component.h"
#include "render/Material.h"

class FullScreenPass;

class OnRenderMaterial : public Component {
 public:
  /// The effect's material; without one the image is copied unchanged.
  MaterialPtr EffectMaterial;

  void OnEnable() override;
  void OnDisable() override;

 private:
  FullScreenPass* pass_ = nullptr;
};
