#include "content/GameScene.h"
#include "content/GameSceneContext.h"

void BuildCourse(GameSceneContext&) {}
