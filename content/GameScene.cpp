#include "content/GameScene.h"

#include "content/GameSceneContext.h"

void BuildGameScene(Scene& scene) {
  GameSceneContext ctx(scene);
  BuildCohortHolder(ctx);
  BuildGameFlow(ctx);
  BuildPowerBarDemo(ctx);  // under the settings panel, which the menu opens over it
  BuildSettings(ctx);
  BuildAwayPause(ctx);
  BuildFlight(ctx);
  BuildFlightSounds(ctx);
  BuildCelebration(ctx);
  BuildUpgradeCarts(ctx);
  BuildShop(ctx);
  BuildNewSkin(ctx);
  BuildLandingField(ctx);
  BuildCourse(ctx);
  BuildTutorialCourses(ctx);
  WireGameScene(ctx);
  BuildRecordGhost(ctx);
  BuildDevMenu(ctx);  // last: it reads the camera, the carts and the sky the others made
}
