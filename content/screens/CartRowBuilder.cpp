// The upgrade carts of the menu: a row of square cards along the bottom of
// the menu panel (level at the top, an icon of what the cart raises, the
// price badge or the free-video badge at the bottom), the shop tile at the
// row's end, the tutorial pointer over each card and the dimming background
// of the upgrade tutorial. Prices and values come from "upgrades.carts" of
// the tuning file, one entry per cart in id order.
#include <algorithm>
#include <string>

#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tuning.h"
#include "game/UIAnimation.h"
#include "game/WorldGeneration.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/LayoutGroup.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiFactory.h"
#include "upgrades/UpgradeManager.h"

namespace {

constexpr Vector2 kCardSize{240, 300};
constexpr float kRowY = 300;  // centre of the row above the banner strip, canvas units
constexpr Color kBadge{0.06f, 0.08f, 0.18f, 0.6f};
constexpr float kDimOverhang = 400;  // canvas units past each edge of the menu, more than any margin

struct CartLook {
  const char* name;
  UiIcon icon;
  Color face;
};

// The carts the code knows, in id order: what each raises and how it looks.
constexpr CartLook kLooks[] = {
    {"Launch", UiIcon::Launch, {1.0f, 0.55f, 0.2f, 1}},
    {"Lift", UiIcon::Wing, {0.25f, 0.62f, 1.0f, 1}},
    {"Income", UiIcon::Gem, {0.27f, 0.78f, 0.42f, 1}},
    {"Bounce", UiIcon::Bounce, {0.66f, 0.42f, 0.95f, 1}},
};

Image* Icon(Transform* parent, const char* name, UiIcon icon, Color color, Vector2 anchor, Vector2 size, Vector2 pos) {
  Image* img = UiFactory::Panel(parent, name, anchor, size, pos, color, 0);
  img->icon = icon;
  img->raycastTarget = false;
  return img;
}

/// A pill badge along the card's lower edge: an icon and a figure.
GameObject* Badge(Transform* card, const char* name, UiIcon icon, Color iconColor, Color fill, const std::string& text,
                  Text** figure) {
  Image* pill = UiFactory::Panel(card, name, {0.5f, 0}, {200, 72}, {0, 62}, fill, 36);
  pill->raycastTarget = false;
  Icon(&pill->gameObject()->transform, "Icon", icon, iconColor, {0, 0.5f}, {48, 48}, {38, 0});
  Text* t = UiFactory::Label(&pill->gameObject()->transform, "Figure", text, 44, {0, 0.5f}, {130, 72}, {128, 0});
  t->raycastTarget = false;
  if (figure) *figure = t;
  return pill->gameObject();
}

UpgradeManager::Cart MakeCart(Transform* row, UpgradeManager* manager, int id) {
  const Tuning& T = Tuning::Get();
  const std::string key = "upgrades.carts." + std::to_string(id) + ".";
  const CartLook& look = kLooks[std::min<size_t>(static_cast<size_t>(id), std::size(kLooks) - 1)];

  UpgradeManager::Cart cart;
  cart.name = T.String(key + "name", look.name);
  cart.enableCart = T.Bool(key + "enable", id < 3);
  cart.timeAdd = T.Float(key + "timeAdd", cart.timeAdd);
  cart.cashZone = Vector2(T.Float(key + "cashZone.0", cart.cashZone.x), T.Float(key + "cashZone.1", cart.cashZone.y));
  cart.upgradeZone =
      Vector2(T.Float(key + "upgradeZone.0", cart.upgradeZone.x), T.Float(key + "upgradeZone.1", cart.upgradeZone.y));

  // The button object is the row's slot and the hit area; its Body carries
  // the look, so the hop moves the card and not the slot the row places.
  RectTransform* slot = UiFactory::Box(row, "Cart" + std::to_string(id), {0.5f, 0.5f}, kCardSize);
  GameObject* obj = slot->gameObject();
  Image* hit = obj->AddComponent<Image>();
  hit->color = Color(0, 0, 0, 0);
  Button* button = obj->AddComponent<Button>();
  button->disabledTint = Color(0.5f, 0.5f, 0.56f, 0.8f);  // an unaffordable cart reads as dimmed
  button->onClick.AddListener([manager, id] { manager->UpdateCart(id); });
  cart.button = button;

  Image* body = UiFactory::Panel(&obj->transform, "Body", {0.5f, 0.5f}, kCardSize, {0, 0}, look.face, 40);
  body->edgeDepth = 16;
  body->raycastTarget = false;
  Transform* card = &body->gameObject()->transform;
  cart.levelIndexText = UiFactory::Label(card, "Level", "1 LEVEL", 40, {0.5f, 1}, {220, 60}, {0, -42});
  Icon(card, "What", look.icon, Color::White(), {0.5f, 0.5f}, {112, 112}, {0, 18});
  cart.cashUpgrade = Badge(card, "Price", UiIcon::Gem, UiPalette::gem, kBadge, "0", &cart.priceText);
  cart.freeUpgrade = Badge(card, "Free", UiIcon::Video, Color::White(), UiPalette::orange, "FREE", nullptr);
  cart.freeUpgrade->SetActive(false);

  UIAnimation* clips = obj->AddComponent<UIAnimation>();
  clips->target = body->gameObject();
  clips->clips.push_back({"JumpCart", UIAnimation::Motion::Hop, 0.42f, 46.0f});
  clips->clips.push_back({"TapCart", UIAnimation::Motion::Pulse, 0.22f, 0.14f});

  // The tutorial pointer floats over the card, tapping at it.
  GameObject* pointer = Icon(&obj->transform, "TutorialPointer", UiIcon::Hand, Color::White(), {0.5f, 1}, {120, 120},
                             {30, 70})->gameObject();
  UIAnimation* tapping = pointer->AddComponent<UIAnimation>();
  tapping->clips.push_back({"Tap", UIAnimation::Motion::Breathe, 0.8f, 0.18f});
  tapping->playOnEnable = "Tap";
  pointer->SetActive(false);
  cart.tutorialUpgrade = pointer;

  if (!cart.enableCart) obj->SetActive(false);  // the bounce cart waits for its cohort
  return cart;
}

GameObject* ShopTile(Transform* row) {
  RectTransform* slot = UiFactory::Box(row, "CartShop", {0.5f, 0.5f}, kCardSize);
  GameObject* obj = slot->gameObject();
  Image* face = obj->AddComponent<Image>();
  face->color = Color(0.95f, 0.35f, 0.55f, 1);
  face->cornerRadius = 40;
  face->edgeDepth = 16;
  obj->AddComponent<Button>();  // the shop wires what it opens
  Icon(&obj->transform, "Icon", UiIcon::Cart, Color::White(), {0.5f, 0.5f}, {130, 130}, {0, 30});
  UiFactory::Label(&obj->transform, "Label", "SHOP", 52, {0.5f, 0}, {220, 70}, {0, 66})->raycastTarget = false;
  return obj;
}

}  // namespace

void BuildUpgradeCarts(GameSceneContext& ctx) {
  Scene& scene = ctx.scene;
  WorldGeneration* wg = ctx.worldGeneration;
  if (!ctx.menuPanel) return;
  Transform* menu = &ctx.menuPanel->transform;

  // The upgrade tutorial's dimming, over the rest of the menu and under the
  // carts. The game-flow controller shows it; the first upgrade hides it.
  // It reaches past the menu on every side, so the menu's tall-screen
  // margins leave no bright strip at the top or bottom edge.
  RectTransform* dim = UiFactory::Box(menu, "PlaneBackground", {0.5f, 0.5f}, {0, 0});
  dim->Stretch();
  dim->sizeDelta = {kDimOverhang * 2, kDimOverhang * 2};
  Image* shade = dim->gameObject()->AddComponent<Image>();
  shade->color = Color(0.02f, 0.03f, 0.08f, 0.6f);
  dim->gameObject()->AddComponent<CanvasGroup>();
  dim->gameObject()->SetActive(false);
  if (wg) wg->planeBackground = dim->gameObject();

  GameObject* managerObj = scene.CreateObject("UpgradeManager");
  UpgradeManager* manager = managerObj->AddComponent<UpgradeManager>();
  manager->controller = ctx.controllerFly;
  ctx.upgradeManager = manager;

  RectTransform* row = UiFactory::Box(menu, "CartRow", {0.5f, 0}, {1080, kCardSize.y}, {0, kRowY});
  HorizontalLayoutGroup* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 20;
  layout->childAlignment = TextAnchor::MiddleCenter;
  manager->horizontalLayoutGroup = layout;

  const int count = std::max(0, Tuning::Get().Int("upgrades.count", 4));
  for (int id = 0; id < count; ++id) manager->carts.push_back(MakeCart(&row->gameObject()->transform, manager, id));
  manager->cartShop = ShopTile(&row->gameObject()->transform);
  ctx.cartShop = manager->cartShop;
}
