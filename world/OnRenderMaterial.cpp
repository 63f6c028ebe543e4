/*
 * Routes a camera's image through an effect material by switching on a FullScreenPass on the same
 * object, and switches that pass off when disabled.
 */
#include "world/OnRenderMaterial.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "render/Camera.h"
#include "render/FullScreenPass.h"

void OnRenderMaterial::OnEnable() {
  auto* camera = gameObject()->GetComponent<Camera>();
  if (!camera) {
    Log::Error("OnRenderMaterial on '{}' needs a Camera on the same object.", gameObject()->name);
    return;
  }
  if (!EffectMaterial) EffectMaterial = MakeMaterial(ShaderKind::FullScreen, Color::White(), "Image Effect");
  // Looked up before one is added, so enabling again reuses the same pass.
  if (!pass_) pass_ = gameObject()->GetComponent<FullScreenPass>();
  if (!pass_) pass_ = gameObject()->AddComponent<FullScreenPass>();
  pass_->material = EffectMaterial;
  pass_->SetEnabled(true);
  camera->depthTexture = true;
}

void OnRenderMaterial::OnDisable() {
  if (pass_) pass_->SetEnabled(false);
}
