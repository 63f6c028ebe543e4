// The new-skin progress: the box on the level-passed panel (a gift, a bar,
// the percent and a done mark) and the reward panel a full box opens, on its
// own canvas over the shop and the menu (under the ad overlay, which plays
// the claim's video).
#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "content/skins/BodySkins.h"
#include "content/skins/WingSkins.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/WorldGeneration.h"
#include "shop/NewSkinBoxManager.h"
#include "shop/PanelNewSkin.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RawImage.h"
#include "ui/RectTransform.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/UiFactory.h"

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{1.0f, 0.84f, 0.25f, 1};

Transform* T(GameObject* o) { return &o->transform; }

Image* Icon(Transform* parent, const char* name, UiIcon icon, Color color, Vector2 anchor, Vector2 size, Vector2 pos) {
  Image* img = UiFactory::Panel(parent, name, anchor, size, pos, color, 0);
  img->icon = icon;
  img->raycastTarget = false;
  return img;
}

NewSkinBoxManager* BuildBox(GameObject* passedPanel) {
  RectTransform* box = UiFactory::Box(T(passedPanel), "NewSkinBox", {0.5f, 0}, {760, 90}, {0, 590});
  auto* m = box->gameObject()->AddComponent<NewSkinBoxManager>();
  Icon(T(box->gameObject()), "Gift", UiIcon::Star, kGold, {0, 0.5f}, {80, 80}, {40, 0});
  UiFactory::Label(T(box->gameObject()), "Caption", "NEW SKIN", 34, {0, 0.5f}, {200, 40}, {190, 30}, kWhite);
  m->slider = UiFactory::MakeSlider(T(box->gameObject()), "Bar", {0, 0.5f}, {460, 38}, {330, -14}, kGold);
  m->slider->interactable = false;
  // A gauge, not a control: no handle.
  if (m->slider->handleRect) m->slider->handleRect->gameObject()->SetActive(false);
  m->textPercent = UiFactory::Label(T(box->gameObject()), "Percent", "0%", 48, {1, 0.5f}, {150, 80}, {-75, -10}, kWhite);
  Image* done = Icon(T(box->gameObject()), "Done", UiIcon::Check, UiPalette::green, {1, 0.5f}, {70, 70}, {-75, 50});
  done->gameObject()->SetActive(false);
  m->imageDone = done->gameObject();
  return m;
}

PanelNewSkin* BuildRewardPanel(Scene& scene, WorldGeneration* wg) {
  Canvas* canvas = UiFactory::MakeCanvas(scene, "NewSkinCanvas", 30);
  RectTransform* root = UiFactory::Box(T(canvas->gameObject()), "PanelNewSkin", {0.5f, 0.5f}, {0, 0});
  root->Stretch();
  GameObject* obj = root->gameObject();
  Image* dim = obj->AddComponent<Image>();  // takes every tap meant for what lies beneath
  dim->color = Color(0.02f, 0.03f, 0.1f, 0.82f);
  auto* p = obj->AddComponent<PanelNewSkin>();
  for (int id = 0; id < body_skins::kCount; ++id) p->namesBody.push_back(body_skins::Name(id));
  for (int id = 0; id < wing_skins::kCount; ++id) p->namesWing.push_back(wing_skins::Name(id));

  // The card holds the claim, the no-video hint and "NO, THANKS"; reaching
  // low, it covers the passed panel's claim button under the dimming, which
  // would otherwise read as one line with "NO, THANKS". Opaque, so the
  // passed panel's figures do not show through it.
  Color face = UiPalette::panel;
  face.a = 1;
  Image* card = UiFactory::Panel(T(obj), "Card", {0.5f, 0.5f}, {960, 1300}, {0, -30}, face, 56);
  card->raycastTarget = false;
  Transform* c = T(card->gameObject());
  p->textTitle = UiFactory::Label(c, "Title", "NEW SKIN!", 96, {0.5f, 1}, {800, 130}, {0, -110}, kGold);

  RectTransform* skin = UiFactory::Box(c, "Skin", {0.5f, 0.5f}, {520, 560}, {0, 160});
  p->panelSkin = skin->gameObject();
  RectTransform* pic = UiFactory::Box(T(skin->gameObject()), "Picture", {0.5f, 1}, {460, 460}, {0, -230});
  p->skinImage = pic->gameObject()->AddComponent<RawImage>();
  p->skinImage->placeholderColor = Color(1, 1, 1, 0.1f);
  p->skinImage->cornerRadius = 60;
  p->textSkinName = UiFactory::Label(T(skin->gameObject()), "Name", "", 64, {0.5f, 0}, {520, 90}, {0, 45}, kWhite);

  RectTransform* money = UiFactory::Box(c, "Money", {0.5f, 0.5f}, {700, 400}, {0, 160});
  p->panelMoney = money->gameObject();
  Icon(T(money->gameObject()), "Gem", UiIcon::Gem, UiPalette::gem, {0.5f, 0.5f}, {240, 240}, {0, 70});
  p->textMoney = UiFactory::Label(T(money->gameObject()), "Figure", "+0", 110, {0.5f, 0}, {700, 140}, {0, 60}, kWhite);
  money->gameObject()->SetActive(false);

  Button* claim = UiFactory::TextButton(c, "Claim", "   CLAIM", {0.5f, 0}, {560, 170}, {0, 400}, UiPalette::orange);
  Icon(T(claim->gameObject()), "Video", UiIcon::Video, kWhite, {0, 0.5f}, {100, 100}, {110, 8});
  claim->onClick.AddListener([wg] { wg->ClaimNewSkinPanelVideo(); });
  p->claimButton = claim;
  Text* hint = UiFactory::Label(c, "NoVideo", "NO VIDEO RIGHT NOW - TRY AGAIN SOON", 40, {0.5f, 0}, {860, 60},
                                {0, 265}, Color(1, 0.8f, 0.7f, 1));
  p->noVideoHint = hint->gameObject();
  RectTransform* skip = UiFactory::Box(c, "NoThanks", {0.5f, 0}, {500, 110}, {0, 150});
  Image* skipHit = skip->gameObject()->AddComponent<Image>();
  skipHit->color = Color(0, 0, 0, 0);
  auto* skipButton = skip->gameObject()->AddComponent<Button>();
  UiFactory::Label(T(skip->gameObject()), "Label", "NO, THANKS", 56, {0.5f, 0.5f}, {500, 110}, {0, 0},
                   Color(1, 1, 1, 0.8f));
  skipButton->onClick.AddListener([wg] { wg->CloseNewSkinPanel(); });
  obj->SetActive(false);
  return p;
}

}  // namespace

void BuildNewSkin(GameSceneContext& ctx) {
  WorldGeneration* wg = ctx.worldGeneration;
  if (!wg) return;
  Scene::CreationScope scope(ctx.scene);
  if (ctx.passedPanel) wg->newSkinBoxManager = BuildBox(ctx.passedPanel);
  wg->panelNewSkin = BuildRewardPanel(ctx.scene, wg);
}
