// The shop screen on its own canvas, over the menu: the top bar (back,
// title, wallet, share of skins owned), the turning preview, the tabs and
// the snapping pages of body skins, wings and the video bundle; the shop
// manager that drives it; and the menu's shop button that opens it.
//
// Layout in canvas units of the 1080 x 1920 reference canvas: the top bar,
// preview and tabs keep to the top edge, the pages fill what is left down to
// the bottom, so tall phones get taller pages and every button stays in reach.
//
// Sections: skin list from the tuning; widget makers; skin tiles; buy
// buttons; pages; BuildShop.
#include <algorithm>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "content/screens/ShopPreview.h"
#include "content/skins/BodySkins.h"
#include "content/skins/WingSkins.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tuning.h"
#include "game/PhysicsLayers.h"
#include "game/UIAnimation.h"
#include "game/WorldGeneration.h"
#include "render/Camera.h"
#include "shop/ButtonUpgrade.h"
#include "shop/ShopManager.h"
#include "shop/SkinsManager.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Outline.h"
#include "ui/PageSnapList.h"
#include "ui/RawImage.h"
#include "ui/RectMask.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/Text.h"
#include "ui/UiFactory.h"

namespace {

// ================================================================ skin list from the tuning

struct SkinOffer {
  // A default offer is for sale at price 0. Places kept for later skins keep this default, because
  // SkinPage copies an offer only for a real skin id.
  StateButton state = StateButton::GameMoneyBuy;
  float price = 0;
};

// "shop.body" / "shop.wings": one [kind, price] per skin id; kind "money"
// (bought), "video" (unlocked by a video; the price is the least wallet it
// needs) or "included" (owned from the start). The built-in list below is
// the game's own; the tuning file may replace any entry.
std::vector<SkinOffer> Offers(const char* kind, int count) {
  constexpr StateButton M = StateButton::GameMoneyBuy, V = StateButton::VideoBuy, I = StateButton::Included;
  // Prices against the bot's progression (--economy): a level pays about
  // 1300 early and 3000 by level 20; the cheapest skin is two early levels,
  // the dearest about twenty.
  static const std::vector<SkinOffer> kBody{{I, 0},    {M, 50000}, {M, 4000}, {M, 8000}, {V, 300}, {I, 0}, {I, 0},
                                            {M, 2500}, {M, 15000}, {V, 0},    {M, 30000}, {I, 0},  {I, 0}};
  static const std::vector<SkinOffer> kWings{{I, 0}, {I, 0}, {I, 0}, {I, 0}, {M, 6000}, {I, 0}};
  // Any kind other than "body" gets the wings list. It is a copy, so overrides from the tuning
  // never reach the static tables.
  std::vector<SkinOffer> out = std::string(kind) == "body" ? kBody : kWings;
  // Makes the list exactly `count` long, so SkinPage can index it by skin id. A skin id past the
  // end of the built-in table becomes a money offer at price 0 unless the tuning names it; entries
  // beyond `count` are dropped.
  out.resize(static_cast<size_t>(count), SkinOffer{M, 0});
  const nlohmann::json& doc = Tuning::Get().document();
  // Each level is tested before it is read, since indexing a const json object with a missing key
  // is undefined. A missing or wrongly typed list leaves the built-in offers as they are.
  if (!doc.contains("shop") || !doc["shop"].contains(kind) || !doc["shop"][kind].is_array()) return out;
  const nlohmann::json& list = doc["shop"][kind];
  // The position in the list is the skin id. A short list overrides just the first ids, and
  // entries past the last skin are ignored.
  for (size_t i = 0; i < list.size() && i < out.size(); ++i) {
    const nlohmann::json& e = list[i];
    // A malformed entry is skipped alone and that skin keeps its built-in offer, so a null can
    // hold a place: [null, ["money", 900]] changes id 1 and leaves id 0. An unknown kind is
    // skipped the same way below.
    if (!e.is_array() || e.size() != 2 || !e[0].is_string() || !e[1].is_number()) continue;
    const std::string k = e[0].get<std::string>();
    if (k != "money" && k != "video" && k != "included") continue;
    out[i].state = k == "money" ? M : k == "video" ? V : I;
    // Negative prices become 0: ["money", -50] is stored as a money offer at 0.
    out[i].price = std::max(0.0f, e[1].get<float>());
  }
  return out;
}

// ================================================================ widget makers

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{1.0f, 0.84f, 0.25f, 1};
constexpr Color kPill{0.06f, 0.08f, 0.18f, 0.6f};
constexpr Color kNotOwned{0.2f, 0.24f, 0.38f, 1};
constexpr Color kNotOwnedTapped{0.36f, 0.42f, 0.62f, 1};
constexpr Color kOwned{0.46f, 0.72f, 0.92f, 1};

Transform* T(GameObject* o) { return &o->transform; }

// Covers the parent at any size, less `inset` on each side. With stretched anchors sizeDelta is
// the difference from the parent's size, so an inset of 8 in a 170 tile gives a face 154 wide and
// high.
Image* Fill(Transform* parent, const char* name, Color color, float inset, float radius) {
  RectTransform* rt = UiFactory::Box(parent, name, {0.5f, 0.5f}, {0, 0});
  rt->Stretch();
  rt->sizeDelta = {-inset * 2, -inset * 2};
  Image* img = rt->gameObject()->AddComponent<Image>();
  img->color = color;
  img->cornerRadius = radius;
  // Decoration takes no taps, leaving them to the see-through image on the parent. A fill that
  // must block taps, like the shop's background, turns this back on after the call.
  img->raycastTarget = false;
  return img;
}

Image* Icon(Transform* parent, const char* name, UiIcon icon, Color color, Vector2 anchor, Vector2 size, Vector2 pos) {
  Image* img = UiFactory::Panel(parent, name, anchor, size, pos, color, 0);
  img->icon = icon;
  img->raycastTarget = false;
  return img;
}

/// A small pill badge: icon (child 0) and text (child 1).
GameObject* Badge(Transform* parent, const char* name, Color color, UiIcon icon, const std::string& text, Vector2 anchor,
                  Vector2 size, Vector2 pos) {
  // A corner radius of half the height makes the ends full half circles.
  Image* pill = UiFactory::Panel(parent, name, anchor, size, pos, color, size.y * 0.5f);
  pill->raycastTarget = false;
  Icon(T(pill->gameObject()), "Icon", icon, kWhite, {0, 0.5f}, {size.y * 0.7f, size.y * 0.7f}, {size.y * 0.5f, 0});
  // The text box starts 0.9 heights from the left, just past the icon, and ends 0.05 heights
  // before the right edge. For a 146.2 x 40.8 badge the icon ends at about 34.7, and the text runs
  // from about 36.7 to 144.2. The position is the box's centre, hence the added half width.
  Text* t = UiFactory::Label(T(pill->gameObject()), "Text", text, size.y * 0.66f, {0, 0.5f},
                             {size.x - size.y * 0.95f, size.y}, {size.y * 0.9f + (size.x - size.y * 0.95f) * 0.5f, 0});
  t->alignment = TextAnchor::MiddleLeft;
  return pill->gameObject();
}

// ================================================================ skin tiles

struct TileSpec {
  int kind = 0;  // 0 body, 1 wings
  int id = -1;   // -1: a place kept for a later skin (disabled)
  SkinOffer offer;
  Vector2 pos;
  float size = 180;
};

// Stacks all the looks of a tile at once and hides those not needed yet. The ButtonUpgrade keeps
// pointers to the layers, so later changes of state switch or recolour them instead of rebuilding
// the tile.
ButtonUpgrade* SkinTile(Transform* page, ShopManager* shop, const TileSpec& s) {
  // Kept places have id -1, so the name tables must not be asked for them.
  const std::string name = s.id < 0 ? "Soon" : std::string(s.kind == 0 ? body_skins::Name(s.id) : wing_skins::Name(s.id));
  RectTransform* rt = UiFactory::Box(page, name, {0.5f, 1}, {s.size, s.size}, s.pos);
  GameObject* obj = rt->gameObject();
  // Gives the whole square a tap area, including the rounded corners and the gaps round the fills.
  // It has to stay a raycast target although it is invisible.
  Image* hit = obj->AddComponent<Image>();
  hit->color = Color(0, 0, 0, 0);
  auto* button = obj->AddComponent<Button>();
  auto* b = obj->AddComponent<ButtonUpgrade>();
  b->button = button;
  b->idButton = s.id;
  b->idPanel = s.kind;
  // Kept places get the same click listener as real skins, so the shop receives them with idButton
  // -1 and this flag false.
  b->enableButton = s.id >= 0;
  b->stateButton = s.offer.state;
  b->price = s.offer.price;
  b->standartFillColor = kNotOwned;
  b->selectFillColor = kNotOwnedTapped;
  // The worn mark is a gold square with no inset, while both fills are inset by 8. What shows of
  // it is therefore a rim 8 units wide round the tile.
  Image* worn = Fill(T(obj), "Worn", kGold, 0, s.size * 0.2f);
  worn->gameObject()->SetActive(false);
  b->selectSkinOutline = worn->gameObject();
  b->imageFill = Fill(T(obj), "Locked", kNotOwned, 8, s.size * 0.16f);
  b->imageFill2 = Fill(T(obj), "Owned", kOwned, 8, s.size * 0.16f);
  b->imageFill2->gameObject()->SetActive(false);
  RectTransform* pic = UiFactory::Box(T(obj), "Picture", {0.5f, 0.5f}, {0, 0});
  pic->Stretch();
  pic->sizeDelta = {-18, -18};
  b->picture = pic->gameObject()->AddComponent<RawImage>();
  b->picture->placeholderColor = Color(1, 1, 1, 0.12f);
  b->picture->cornerRadius = s.size * 0.12f;
  if (s.id < 0) pic->gameObject()->SetActive(false);

  // Badge height follows the tile: 40.8 on a 170 body tile, 60 on a 250 wings tile. With its
  // centre 0.6 heights above the tile's bottom edge, a badge leaves a gap of a tenth of its height
  // below it.
  const float bh = s.size * 0.24f;
  GameObject* priceBadge = Badge(T(obj), "Price", kPill, UiIcon::Gem, ButtonUpgrade::PriceText(s.offer.price), {0.5f, 0},
                                 {s.size * 0.86f, bh}, {0, bh * 0.6f});
  // For a video offer the figure is the wallet needed, not a cost. In the built-in body list id 4
  // shows 300, while id 9 has price 0 and shows FREE.
  GameObject* videoBadge = Badge(T(obj), "Video", UiPalette::orange, UiIcon::Video,
                                 s.offer.price > 0 ? ButtonUpgrade::PriceText(s.offer.price) : "FREE", {0.5f, 0},
                                 {s.size * 0.86f, bh}, {0, bh * 0.6f});
  GameObject* lock = Icon(T(obj), "Lock", UiIcon::Lock, Color(1, 1, 1, 0.85f), {1, 1}, {bh, bh}, {-bh * 0.75f, -bh * 0.75f})
                         ->gameObject();
  Image* soon = Fill(T(obj), "SoonBadge", Color(0.08f, 0.1f, 0.2f, 0.7f), 8, s.size * 0.16f);
  Icon(T(soon->gameObject()), "Lock", UiIcon::Lock, Color(1, 1, 1, 0.5f), {0.5f, 0.5f}, {s.size * 0.32f, s.size * 0.32f},
       {0, s.size * 0.1f});
  UiFactory::Label(T(soon->gameObject()), "Text", "SOON", s.size * 0.18f, {0.5f, 0.5f}, {s.size, s.size * 0.25f},
                   {0, -s.size * 0.22f}, Color(1, 1, 1, 0.7f));
  // Position is all that tells these apart: 0 price, 1 video, 2 lock, 3 soon. A new badge belongs
  // at the end, so that the existing indices hold.
  b->panelsBuy = {priceBadge, videoBadge, lock, soon->gameObject()};
  // The starting look comes from the offer alone, not from what the player owns: money shows price
  // and lock, video shows video and lock, included shows neither badge nor lock.
  priceBadge->SetActive(s.offer.state == StateButton::GameMoneyBuy);
  videoBadge->SetActive(s.offer.state == StateButton::VideoBuy);
  lock->SetActive(s.offer.state != StateButton::Included);
  soon->gameObject()->SetActive(false);
  // The listener holds plain pointers. `b` sits on the same object as the button, but the shop
  // manager is a separate object and must outlive the tile.
  button->onClick.AddListener([shop, b] { shop->PressButtonShop(b); });
  return b;
}

// ================================================================ buy buttons

// Child 0 is the ready face, child 1 the dimmed one, child 2 the label
// (what the tapped skin costs).
Button* BuyButton(Transform* page, ShopManager* shop, int panel, Text*& label) {
  const Vector2 size{580, 140};
  RectTransform* rt = UiFactory::Box(page, "Buy", {0.5f, 0}, size, {0, 100});
  GameObject* obj = rt->gameObject();
  Image* hit = obj->AddComponent<Image>();
  hit->color = Color(0, 0, 0, 0);
  auto* button = obj->AddComponent<Button>();
  Image* ready = Fill(T(obj), "Ready", UiPalette::green, 0, 44);
  ready->edgeDepth = 14;
  Image* dim = Fill(T(obj), "Dim", Color(0.4f, 0.44f, 0.52f, 1), 0, 44);
  dim->edgeDepth = 14;
  // Lifted by 7, half of the faces' edge depth of 14, so that the text sits in the middle of the
  // raised face. The label also goes back to the caller through the reference parameter.
  label = UiFactory::Label(T(obj), "Label", "BUY", 64, {0.5f, 0.5f}, size, {0, 7});
  // Starts locked to match the look: the dimmed face shows and the ready face is hidden. Whoever
  // enables the button has to swap the faces too.
  button->interactable = false;
  ready->gameObject()->SetActive(false);
  button->onClick.AddListener([shop, panel] { shop->ButtonBuy(panel); });
  return button;
}

// ================================================================ pages

GameObject* Page(Transform* content, const char* name) {
  // Tiles and cards hang from the page's top edge and the buy buttons stand on its bottom edge, so
  // a taller page just widens the gap between them.
  RectTransform* rt = UiFactory::Box(content, name, {0, 0}, {100, 100});
  Image* hit = rt->gameObject()->AddComponent<Image>();  // catches swipes between the tiles
  hit->color = Color(0, 0, 0, 0);
  return rt->gameObject();
}

// Builds one tile per place and registers the page with the shop. Places beyond the last skin
// become "Soon" tiles; with fewer places than skins, the last skins would get no tile.
void SkinPage(Transform* content, ShopManager* shop, int kind, int columns, float tile, int places) {
  GameObject* page = Page(content, kind == 0 ? "BodyPage" : "WingsPage");
  const int count = kind == 0 ? body_skins::kCount : wing_skins::kCount;
  const std::vector<SkinOffer> offers = Offers(kind == 0 ? "body" : "wings", count);
  const float pitch = tile + 18;
  ShopManager::PanelButtons p;
  for (int i = 0; i < places; ++i) {
    TileSpec s;
    s.kind = kind;
    s.id = i < count ? i : -1;
    if (s.id >= 0) s.offer = offers[static_cast<size_t>(i)];
    s.size = tile;
    const int c = i % columns, r = i / columns;
    // Columns are centred on the page and rows go down from 24 units below its top. With 5 columns
    // of 170 the pitch is 188, so columns sit at -376, -188, 0, 188 and 376. Place 7 is column 2,
    // row 1: x = 0, y = -85 - 24 - 188 = -297.
    s.pos = {(static_cast<float>(c) - (columns - 1) * 0.5f) * pitch, -tile * 0.5f - 24 - static_cast<float>(r) * pitch};
    ButtonUpgrade* b = SkinTile(T(page), shop, s);
    p.buttonUpgrades.push_back(b);
    // The skins a button gives away are owned from the start.
    if (s.id >= 0 && s.offer.state == StateButton::Included && shop->skinManagerWorld) {
      // Ids go to the flying character's manager, which must be set on the shop before the pages
      // are built; without it this step is skipped. The search keeps an id that is already listed
      // from being added twice.
      std::vector<int>& owned = kind == 0 ? shop->skinManagerWorld->ownedFromStartBody : shop->skinManagerWorld->ownedFromStartWings;
      if (std::find(owned.begin(), owned.end(), s.id) == owned.end()) owned.push_back(s.id);
    }
  }
  Text* label = nullptr;
  // `kind` doubles as the panel number given to ButtonBuy. It matches this page's index in
  // panelButtons and buyLabels only because the body page is built first and the wings page
  // second.
  p.buttonBuy = BuyButton(T(page), shop, kind, label);
  // Pushed as a copy, so the tiles and the buy button must be in `p` by now. The two lists grow
  // together and share one index.
  shop->panelButtons.push_back(p);
  shop->buyLabels.push_back(label);
}

void PackPage(Transform* content, ShopManager* shop) {
  GameObject* page = Page(content, "PackPage");
  Image* card = UiFactory::Panel(T(page), "Card", {0.5f, 1}, {900, 560}, {0, -310}, UiPalette::panel, 48);
  card->raycastTarget = false;
  Transform* c = T(card->gameObject());
  UiFactory::Label(c, "Title", "STARTER PACK", 76, {0.5f, 1}, {800, 110}, {0, -90});
  // What the pack gives: money, distance on the record and a body skin.
  Icon(c, "Gem", UiIcon::Gem, UiPalette::gem, {0.5f, 0.5f}, {120, 120}, {-290, 40});
  // The amounts on this card are plain text. Changing them does not change what BuyPack gives.
  UiFactory::Label(c, "Money", "2000", 56, {0.5f, 0.5f}, {260, 80}, {-290, -70}, kWhite);
  Icon(c, "Star", UiIcon::Star, kGold, {0.5f, 0.5f}, {120, 120}, {0, 40});
  UiFactory::Label(c, "Record", "+100 m", 56, {0.5f, 0.5f}, {260, 80}, {0, -70}, kWhite);
  RectTransform* pic = UiFactory::Box(c, "Skin", {0.5f, 0.5f}, {190, 190}, {290, 40});
  RawImage* skin = pic->gameObject()->AddComponent<RawImage>();
  shop->packPicture = skin;
  // The skin shown is fixed as body id 1, the dearest in the built-in list at 50000.
  UiFactory::Label(c, "SkinName", body_skins::Name(1), 44, {0.5f, 0.5f}, {300, 70}, {290, -95}, kWhite);

  ShopManager::PanelShopPack pack;
  // The ribbon spans 2 to -82 from the page's top and the card begins at -30, so the ribbon lies
  // across the card's upper edge.
  Image* ribbon = UiFactory::Panel(T(page), "BestValue", {0.5f, 1}, {420, 84}, {0, -40}, UiPalette::orange, 42);
  ribbon->raycastTarget = false;
  UiFactory::Label(T(ribbon->gameObject()), "Text", "BEST VALUE", 52, {0.5f, 0.5f}, {420, 84}, {0, 0});
  // This field holds the ribbon, which has no Button component and no listener. The tap that
  // claims the pack is on the "Free" button below.
  pack.buttonBuy = ribbon->gameObject();
  Button* free = UiFactory::TextButton(T(page), "Free", "   FREE", {0.5f, 0}, {580, 140}, {0, 100}, UiPalette::orange);
  Icon(T(free->gameObject()), "Video", UiIcon::Video, kWhite, {0, 0.5f}, {90, 90}, {110, 7});
  // The 0 is this pack's index in packPanels, so it must stay the first one pushed.
  free->onClick.AddListener([shop] { shop->BuyPack(0); });
  pack.buttonFree = free->gameObject();
  // Same place and size as the free button, so the two are meant to take turns: this one starts
  // hidden and replaces it once the pack is claimed.
  Image* done = UiFactory::Panel(T(page), "Claimed", {0.5f, 0}, {580, 140}, {0, 100}, Color(0.2f, 0.55f, 0.3f, 1), 44);
  Icon(T(done->gameObject()), "Check", UiIcon::Check, kWhite, {0, 0.5f}, {80, 80}, {100, 0});
  UiFactory::Label(T(done->gameObject()), "Text", "CLAIMED", 64, {0.5f, 0.5f}, {400, 120}, {40, 0});
  done->gameObject()->SetActive(false);
  pack.buttonDone = done->gameObject();
  shop->packPanels.push_back(pack);
}

// `index` is what the shop receives on a tap, so it must equal the tab's position in buttonsMenu
// and its page's position in the list. The face gets no colour here, since the shop colours it.
Button* Tab(Transform* tabs, ShopManager* shop, int index, const char* label, UiIcon icon, float x) {
  RectTransform* rt = UiFactory::Box(tabs, label, {0.5f, 0.5f}, {310, 120}, {x, 0});
  GameObject* obj = rt->gameObject();
  Image* face = obj->AddComponent<Image>();
  face->cornerRadius = 36;
  face->edgeDepth = 12;
  Outline* o = obj->AddComponent<Outline>();
  o->effectDistance = 6;
  auto* b = obj->AddComponent<Button>();
  // Child 0 the icon, child 1 the label: the shop recolours both.
  Icon(T(obj), "Icon", icon, kWhite, {0, 0.5f}, {64, 64}, {58, 6});
  Text* t = UiFactory::Label(T(obj), "Label", label, 50, {0.5f, 0.5f}, {220, 100}, {32, 6});
  t->outline = false;
  b->onClick.AddListener([shop, index] { shop->ButtonMenuDown(index); });
  return b;
}

}  // namespace

// ================================================================ BuildShop

void BuildShop(GameSceneContext& ctx) {
  Scene& scene = ctx.scene;
  Scene::CreationScope scope(scene);
  const Vector2 previewSize{760, 600};
  // The image has 0.75 pixels per canvas unit in both directions, 570 / 760 and 450 / 600. Keep
  // the two ratios equal when resizing, or the figure is stretched.
  const ShopPreview preview = BuildShopPreview(scene, 570, 450);

  GameObject* managerObj = scene.CreateObject("ShopManager");
  auto* shop = managerObj->AddComponent<ShopManager>();
  ctx.shopManager = shop;
  // Must come before the SkinPage calls, which add the included skins to this manager. The preview
  // character has a manager of its own, and its owned lists are not filled here.
  shop->skinManagerWorld = ctx.worldSkins;
  shop->skinManagerShop = preview.skins;
  shop->rotationUpgrade = preview.turntable;
  shop->previewCamera = preview.cameraObject;
  shop->pictureCamera = preview.pictureCamera;
  shop->speedRotationUpgrade = Tuning::Get().Float("shop.previewTurnSpeed", 50.0f);
  // The world camera leaves the preview stage out.
  if (ctx.camera) ctx.camera->cullingMask &= ~PhysicsLayers::Bit(PhysicsLayers::ShopPreview);
  // Stored as it is, so it may be null when the scene has no camera.
  shop->worldCamera = ctx.camera;

  // Order 20 puts the shop below the new-skin reward canvas, which uses 30.
  Canvas* canvas = UiFactory::MakeCanvas(scene, "ShopCanvas", 20);
  shop->canvasShop = canvas;
  Transform* root = T(canvas->gameObject());
  Image* bg = Fill(root, "Background", Color(0.12f, 0.2f, 0.42f, 1), 0, 0);
  bg->raycastTarget = true;  // the menu beneath takes no taps while the shop is open
  shop->backgroundColor = bg;

  // Top bar.
  Button* back = UiFactory::TextButton(root, "Back", "", {0, 1}, {150, 140}, {115, -120}, UiPalette::blue);
  Icon(T(back->gameObject()), "Arrow", UiIcon::ArrowLeft, kWhite, {0.5f, 0.5f}, {70, 70}, {0, 7});
  back->onClick.AddListener([shop] { shop->CloseShopMenu(); });
  UiFactory::Label(root, "Title", "SHOP", 92, {0.5f, 1}, {420, 120}, {0, -120});
  Image* wallet = UiFactory::Panel(root, "Wallet", {1, 1}, {330, 110}, {-205, -120}, kPill, 55);
  wallet->raycastTarget = false;
  Icon(T(wallet->gameObject()), "Gem", UiIcon::Gem, UiPalette::gem, {0, 0.5f}, {68, 68}, {60, 0});
  shop->textMoney = UiFactory::Label(T(wallet->gameObject()), "Figure", "0", 62, {0, 0.5f}, {210, 110}, {210, 0});
  shop->textMoney->alignment = TextAnchor::MiddleLeft;
  Text* spend = UiFactory::Label(root, "Spending", "-0", 58, {1, 1}, {300, 80}, {-205, -215}, Color(1.0f, 0.55f, 0.45f, 1));
  UIAnimation* rise = spend->gameObject()->AddComponent<UIAnimation>();
  rise->clips.push_back({"Pop", UIAnimation::Motion::RiseAndHide, 0.9f, 90.0f});
  // Hidden from the start; its animation's motion also ends by hiding it, so it has to be
  // activated again for each showing.
  spend->gameObject()->SetActive(false);
  shop->textSpending = spend;
  shop->textPercentProgress = UiFactory::Label(root, "Percent", "0% UPGRADE", 54, {0.5f, 1}, {700, 70}, {0, -222}, kGold);

  // The turning preview.
  Image* frame = UiFactory::Panel(root, "Preview", {0.5f, 1}, previewSize, {0, -280 - previewSize.y * 0.5f},
                                  Color(0, 0, 0, 0.22f), 44);
  frame->raycastTarget = false;
  RectTransform* pic = UiFactory::Box(T(frame->gameObject()), "Image", {0.5f, 0.5f}, {0, 0});
  pic->Stretch();
  RawImage* image = pic->gameObject()->AddComponent<RawImage>();
  // The preview camera draws into this same texture, so the turning figure shows up here with no
  // copying.
  image->texture = preview.image;
  image->placeholderColor = Color(0, 0, 0, 0);

  // Tabs over the pages.
  RectTransform* tabs = UiFactory::Box(root, "Tabs", {0.5f, 1}, {1000, 130}, {0, -955});
  shop->buttonsMenu = {Tab(T(tabs->gameObject()), shop, 0, "BODY", UiIcon::Star, -330),
                       Tab(T(tabs->gameObject()), shop, 1, "WINGS", UiIcon::Play, 0),
                       Tab(T(tabs->gameObject()), shop, 2, "PACK", UiIcon::Gem, 330)};
  // One row per tab, in the order of buttonsMenu. The last colour of the first row equals the
  // background's starting colour; change them together to keep that match.
  shop->buttonColors = {{UiPalette::blue, Color(0.1f, 0.3f, 0.6f, 1), Color(0.12f, 0.2f, 0.42f, 1)},
                        {Color(0.62f, 0.38f, 0.95f, 1), Color(0.34f, 0.18f, 0.55f, 1), Color(0.2f, 0.13f, 0.38f, 1)},
                        {UiPalette::orange, Color(0.6f, 0.32f, 0.05f, 1), Color(0.34f, 0.17f, 0.1f, 1)}};
  shop->colorNormal = kWhite;
  shop->colorOutlineNormal = kGold;
  shop->colorChildButtonPressed = Color(0.1f, 0.12f, 0.25f, 1);
  shop->colorPressed = Color(0.3f, 0.34f, 0.52f, 1);
  shop->colorOutlinePressed = Color(0.1f, 0.12f, 0.25f, 1);
  shop->colorChildButtonNormal = kWhite;

  // The pages, side by side in a snapping list below the tabs.
  RectTransform* view = UiFactory::Box(root, "Pages", {0.5f, 0.5f}, {0, 0});
  view->anchorMin = {0, 0};
  view->anchorMax = {1, 1};
  view->SetOffsetMin({0, 110});  // clear of the banner strip
  // From the top edge the preview spans -280 to -880 and the tabs -890 to -1020, so the pages
  // start 10 units lower. On a 1920 canvas 1920 - 110 - 1030 = 780 units remain. The third body
  // row ends at 570 and the buy button starts at 610, so a fourth row would not fit there.
  view->SetOffsetMax({0, -1030});
  view->gameObject()->AddComponent<RectMask>();
  RectTransform* content = UiFactory::Box(T(view->gameObject()), "Content", {0, 0}, {100, 100});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  auto* pages = view->gameObject()->AddComponent<PageSnapList>();
  pages->scrollRect = scroll;
  shop->pageSnapList = pages;
  // The order body, wings, pack is shared by the pages, the tab indices 0 to 2 and, for the first
  // two, the panel numbers. Moving one means moving them all. The body page has 15 places, three
  // full rows; the wings page has exactly as many places as there are wings.
  SkinPage(T(content->gameObject()), shop, 0, 5, 170, 15);
  SkinPage(T(content->gameObject()), shop, 1, 3, 250, wing_skins::kCount);
  PackPage(T(content->gameObject()), shop);

  // Hidden last, with everything built and wired. The object and its canvas are switched off
  // separately, so both must be on again before the shop can show.
  canvas->gameObject()->SetActive(false);
  canvas->SetEnabled(false);

  // Two ways in from the menu: the cart row's shop tile, and the menu's own
  // skins button at the right edge above the row.
  if (ctx.cartShop)
    if (Button* tile = ctx.cartShop->GetComponent<Button>()) tile->onClick.AddListener([shop] { shop->OpenShopMenu(); });
  if (WorldGeneration* wg = ctx.worldGeneration) {
    // This field takes the manager's object, not the ShopManager component.
    wg->shopManager = managerObj;
    shop->crossPromoCanvas = wg->canvasCrossPromo;
    // Without a menu panel there is no skins button and buttonShop is left untouched, but the
    // links between the shop and the world above are still made.
    if (ctx.menuPanel) {
      Button* open = UiFactory::TextButton(T(ctx.menuPanel), "ShopButton", "", {1, 0}, {170, 170}, {-110, 560},
                                           Color(0.95f, 0.35f, 0.55f, 1));
      Icon(T(open->gameObject()), "Icon", UiIcon::Star, kWhite, {0.5f, 0.5f}, {80, 80}, {0, 28});
      Text* label = UiFactory::Label(T(open->gameObject()), "Caption", "SKINS", 40, {0.5f, 0}, {170, 60}, {0, 44});
      // Lets a tap on the caption reach the button under it.
      label->raycastTarget = false;
      open->onClick.AddListener([shop] { shop->OpenShopMenu(); });
      wg->buttonShop = open->gameObject();
    }
  }
}
