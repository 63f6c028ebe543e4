/*
 * Ties the pass to the Camera on its object while enabled and turns on that camera's depth
 * texture, undoing both only if the camera still points to this pass.
 */
#include "render/FullScreenPass.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "render/Camera.h"

void FullScreenPass::OnEnable() {
  camera_ = gameObject()->GetComponent<Camera>();
  if (!camera_) {
    Log::Error("FullScreenPass on '{}' needs a Camera on the same object", gameObject()->name);
    return;
  }
  camera_->fullScreenPass = this;
  camera_->depthTexture = true;
}

void FullScreenPass::OnDisable() {
  if (camera_ && camera_->fullScreenPass == this) {
    camera_->fullScreenPass = nullptr;
    camera_->depthTexture = false;
  }
  camera_ = nullptr;
}
