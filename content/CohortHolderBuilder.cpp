#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/ABTests.h"

// The cohort holder comes first: every later part reads the cohort at its
// creation. A reload builds a fresh holder that hands over to the one that
// survived and goes, so parts read ABTests::ABManager, not ctx.abTests, once
// the scene is awake.
void BuildCohortHolder(GameSceneContext& ctx) {
  GameObject* obj = ctx.scene.CreateObject("ABTests");
  obj->tag = ABTests::kTag;
  ABTests* holder = obj->AddComponent<ABTests>();
  holder->onEnableDevMenu = ABTests::developerBuild;
  ctx.abTests = holder;
}
