// The ground runner's scene: a flat field (not tagged "Plane", so the runner
// never takes the ground for a pickup), the runner at the near end with the
// camera behind it, a trail of pickups ahead and bots waiting across the field.
#include "characters/Controller.h"
#include "characters/FollowCamera.h"
#include "content/characters/CharacterScenes.h"
#include "content/characters/RunnerBuilder.h"
#include "content/characters/Stage.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tuning.h"
#include "render/Camera.h"
#include "ui/Canvas.h"
#include "ui/Text.h"
#include "ui/UiFactory.h"

void BuildRunnerScene(Scene& scene) {
  Scene::CreationScope scope(scene);
  const Tuning& t = Tuning::Get();
  const Vector3 start(0, 0, -14);
  Stage stage = BuildStage(scene, 45.0f, start + Vector3(0, 11, -8), start);
  Controller* runner = BuildRunner(scene, start, t.Float("characters.runner.speed", 5.0f));
  auto* follow = stage.camera->gameObject()->AddComponent<FollowCamera>();
  follow->target = runner->transform();
  follow->offset = Vector3(0, 11, -8);
  follow->lookAbove = Vector3(0, 0, 3);

  for (int i = 0; i < 5; ++i) BuildPickup(scene, Vector3(0, 0, -10.0f + 2.5f * static_cast<float>(i)));
  for (int i = 0; i < 6; ++i) BuildPickup(scene, Vector3((i % 2 ? 6.0f : -6.0f), 0, -6.0f + 4.0f * static_cast<float>(i)));

  // How to play, at the top of the screen.
  Canvas* canvas = UiFactory::MakeCanvas(scene, "Runner Canvas", 10);
  UiFactory::Label(canvas->transform(), "Hint", "DRAG TO RUN  -  PUSH THE BOTS OVER", 56, Vector2(0.5f, 1.0f),
                   Vector2(1000, 120), Vector2(0, -170));

  const float botSpeed = t.Float("characters.bot.speed", 3.0f);
  const Vector3 bots[] = {{-3, 0, 6}, {3, 0, 8}, {0, 0, 12}, {-8, 0, 16}, {8, 0, 18}, {-4, 0, 22}, {4, 0, 24}};
  for (const Vector3& p : bots) BuildBot(scene, p, botSpeed);
}
