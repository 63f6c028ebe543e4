#include "content/GameScene.h"
#include "content/GameSceneContext.h"

void WireGameScene(GameSceneContext&) {}
