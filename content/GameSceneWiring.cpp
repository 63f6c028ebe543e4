#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "engine/GameObject.h"
#include "game/WorldGeneration.h"
#include "render/Camera.h"

void WireGameScene(GameSceneContext& ctx) {
  // Game flow: the controller's creation step already converts the record
  // with the flight controller's distance curve, so it is wired here, before
  // the scene wakes.
  if (WorldGeneration* wg = ctx.worldGeneration) {
    wg->controller = ctx.controllerFly;
    if (ctx.camera) {
      wg->mainCamera = ctx.camera;
      wg->cameraTransform = ctx.camera->transform();
    }
  }
}
