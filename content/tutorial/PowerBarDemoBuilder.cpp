// The first level's power-bar demonstration: before the menu appears, a hand
// over the sweeping power bar taps three times under the hint to stop the
// needle in the green. It rides on the game-flow canvas beside the menu (the
// menu is hidden while it plays) and goes when the first run starts.
//
// The bar itself is the real one, under the character; the hint sits below
// the tap-to-start caption at the same share of the screen height on every
// aspect ratio, its hand pressing as a tap does.
#include <memory>

#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationPlayer.h"
#include "engine/GameObject.h"
#include "game/WorldGeneration.h"
#include "platform/Localization.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/UiFactory.h"

namespace {

// Three presses, a little under a second apart: down quickly, up softly.
std::shared_ptr<AnimationClip> PowerBarTutorialClip() {
  auto clip = std::make_shared<AnimationClip>("PowerBarTutorial", 2.4f, false);
  std::vector<Keyframe> press;
  for (float t0 : {0.2f, 1.0f, 1.8f}) {
    press.push_back({t0, 1.0f});
    press.push_back({t0 + 0.12f, 0.78f});
    press.push_back({t0 + 0.4f, 1.0f});
  }
  press.insert(press.begin(), {0.0f, 1.0f});
  press.push_back({2.4f, 1.0f});
  clip->Keys("Hand", ClipProperty::ScaleX, press);
  clip->Keys("Hand", ClipProperty::ScaleY, press);
  return clip;
}

}  // namespace

void BuildPowerBarDemo(GameSceneContext& ctx) {
  WorldGeneration* wg = ctx.worldGeneration;
  if (!wg || !ctx.canvas) return;
  // The root holds the clip player; the picture below it shows on the first level only.
  RectTransform* root = UiFactory::Box(&ctx.canvas->transform, "PowerBarTutorial", {0.5f, 0.5f}, {0, 0});
  root->Stretch();
  auto* player = root->gameObject()->AddComponent<AnimationPlayer>();
  player->clips.push_back(PowerBarTutorialClip());
  wg->animationSliderBar = player;

  // Under the tap-to-start caption (the bar is over it), the hand pressing below the hint.
  Image* card = UiFactory::Panel(&root->gameObject()->transform, "Hint", {0.5f, 0.19f}, {860, 110}, {0, 150},
                                 Color(0.06f, 0.08f, 0.18f, 0.72f), 55);
  card->raycastTarget = false;
  UiFactory::Label(&card->gameObject()->transform, "Text",
                   Localization::Get("Tutorial.powerbar", "TAP WHEN THE NEEDLE IS IN THE GREEN"), 46, {0.5f, 0.5f},
                   {840, 100}, {0, 0});
  RectTransform* hand = UiFactory::Box(&card->gameObject()->transform, "Hand", {0.5f, 0}, {120, 120}, {0, -50});
  Image* handIcon = hand->gameObject()->AddComponent<Image>();
  handIcon->icon = UiIcon::Hand;
  handIcon->raycastTarget = false;
  wg->sliderBarImage = card;
  card->gameObject()->SetActive(false);
}
