#include "content/GameScene.h"
#include "content/GameSceneContext.h"

void BuildGameFlow(GameSceneContext&) {}
