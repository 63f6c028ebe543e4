#pragma once
// An image pass on a camera: while shown, the camera renders its image and a
// depth texture offscreen, then the image is copied to the screen through
// `material` (ShaderKind::FullScreen; see Material.h for its properties). It
// must sit on the camera's object. World labels and the UI are drawn after it.
#include "engine/Component.h"
#include "render/Material.h"

class Camera;

class FullScreenPass : public Component {
 public:
  MaterialPtr material;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }

 private:
  Camera* camera_ = nullptr;
};
