#include "content/GameScene.h"

#include "content/GameSceneContext.h"

void BuildGameScene(Scene& scene) {
  GameSceneContext ctx(scene);
  BuildCohortHolder(ctx);
  BuildGameFlow(ctx);
  BuildSettings(ctx);
  BuildFlight(ctx);
  BuildUpgradeCarts(ctx);
  BuildShop(ctx);
  BuildLandingField(ctx);
  BuildCourse(ctx);
  BuildPowerBarDemo(ctx);
  BuildTutorialCourses(ctx);
  WireGameScene(ctx);
}
