// The "tap to resume" screen over a flight that waited while the game was
// away: a dim over everything but the ads, a play sign and the caption. It
// takes every tap, so the one that resumes reaches nothing under it.
#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/AwayPause.h"
#include "platform/Localization.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiFactory.h"

void BuildAwayPause(GameSceneContext& ctx) {
  Scene& scene = ctx.scene;
  // Above the game's screens and the shop, below the ad overlay.
  GameObject* canvas = UiFactory::MakeCanvas(scene, "PauseCanvas", 90)->gameObject();
  auto* pause = canvas->AddComponent<AwayPause>();

  RectTransform* root = UiFactory::Box(&canvas->transform, "Overlay", {0.5f, 0.5f}, {0, 0});
  root->Stretch();
  Image* dim = root->gameObject()->AddComponent<Image>();
  dim->color = Color(0.02f, 0.03f, 0.08f, 0.55f);
  Transform* r = &root->gameObject()->transform;
  Image* ring = UiFactory::Panel(r, "Ring", {0.5f, 0.5f}, {300, 300}, {0, 560}, Color(1, 1, 1, 0.16f), 150);
  ring->raycastTarget = false;
  Image* play = UiFactory::Box(&ring->gameObject()->transform, "Play", {0.5f, 0.5f}, {170, 170}, {12, 0})
                    ->gameObject()->AddComponent<Image>();
  play->icon = UiIcon::Play;
  play->raycastTarget = false;
  Text* caption = UiFactory::Label(r, "Caption", Localization::Get("Pause.resume", "TAP TO RESUME"), 92,
                                   {0.5f, 0.5f}, {1000, 160}, {0, 320});
  caption->raycastTarget = false;
  pause->overlay = root->gameObject();
  root->gameObject()->SetActive(false);
}
