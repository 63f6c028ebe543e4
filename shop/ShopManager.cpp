// The shop: first frame, opening and closing, the turntable and the tabs.
// Skin buttons, buying and the bundle are in ShopManagerBuy.cpp.
#include "shop/ShopManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/SavedKeys.h"
#include "game/WorldGeneration.h"
#include "platform/Services.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "shop/ButtonUpgrade.h"
#include "shop/SkinPictures.h"
#include "shop/SkinsManager.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Outline.h"
#include "ui/PageSnapList.h"
#include "ui/RawImage.h"
#include "ui/Text.h"
#include "platform/Audio.h"

// Each call gives both the vibration and a sound, so callers such as ButtonMenuDown need no audio
// call of their own.
void ShopManager::Haptic(HapticKind kind) const {
  Services::haptics().Play(kind);
  // The shop's presses are heard as taps; a bundle or reward as the reveal.
  Services::audio().Play(kind == HapticKind::Success ? SoundEffect::SkinReveal : SoundEffect::ButtonTap);
}

// Reads 0 while no WorldGeneration exists, so the price checks in ShopManagerBuy.cpp then refuse a
// skin priced above zero.
int ShopManager::Wallet() const { return WorldGeneration::instance ? WorldGeneration::instance->countDiamant : 0; }

bool ShopManager::isOpen() const { return canvasShop && canvasShop->gameObject()->activeInHierarchy(); }

std::string ShopManager::PercentText() const {
  // The cast below drops the fraction: a share of 0.479 shows as 47%, and 100% appears only at a
  // full share.
  const float share = skinManagerWorld ? skinManagerWorld->GetPercentSkins() : 0.0f;
  return std::to_string(static_cast<int>(share * 100.0f)) + "% UPGRADE";
}

// ---------------------------------------------------------------- first frame

void ShopManager::Awake() {
  // The page argument is dropped because ChangeScroll asks the list for its target page itself.
  if (pageSnapList) pageSnapList->onPageChanged.AddListener([this](int) { ChangeScroll(); });
  // Made at creation when a renderer is up, so every first-frame step (the
  // new-skin reward) finds them; the program's first scene is built before
  // its window, and makes them at its first frame instead.
  MakePictures();
}

void ShopManager::Start() {
  for (int i = 0; i < static_cast<int>(buttonsMenu.size()); ++i) {
    // Every tab starts in the pressed colours with none highlighted; ButtonMenuDown or
    // ChangeMenuButtons highlights one later.
    PaintTab(i, colorPressed, colorOutlinePressed, colorChildButtonNormal);
    if (buttonsMenu[static_cast<size_t>(i)]) buttonsMenu[static_cast<size_t>(i)]->transform()->SetAsFirstSibling();
  }
  if (pageSnapList) currentPanel = pageSnapList->targetPage();
  // The worn ids come from the save in SkinsManager::Awake, so that must have run before this.
  if (skinManagerWorld) currentIDSkin = skinManagerWorld->currentBody;
  if (skinManagerShop && skinManagerWorld) {
    skinManagerShop->LoadSkin(skinManagerWorld->currentBody, PurchasedSkinName::Body);
    skinManagerShop->LoadSkin(skinManagerWorld->currentWings, PurchasedSkinName::Wings);
  }
  UpdateButtons();
  UpdateButtonsMySkinStart(true);
  for (size_t i = 0; i < packPanels.size(); ++i) {
    // The flag is written by BuyPackVisual. A claimed bundle keeps only its done mark on screen.
    if (PlayerPrefs::GetInt(SavedKeys::PackPanels(static_cast<int>(i)), 0) == 0) continue;
    const PanelShopPack& p = packPanels[i];
    if (p.buttonBuy) p.buttonBuy->SetActive(false);
    if (p.buttonFree) p.buttonFree->SetActive(false);
    if (p.buttonDone) p.buttonDone->SetActive(true);
  }
  if (textPercentProgress) textPercentProgress->text = PercentText();
  // A second try for the case where Awake had no renderer; it returns at once when the pictures
  // exist. It must come before ShowPictures, which hands each button its texture only once.
  MakePictures();
  ShowPictures();
}

void ShopManager::MakePictures() {
  // A Make that failed leaves made() false, so the next call here draws again.
  if (SkinPictures::made() || !Renderer::available() || !skinManagerShop || !pictureCamera) return;
  SkinPictures::Make(*skinManagerShop, rotationUpgrade, *pictureCamera);
}

void ShopManager::ShowPictures() {
  // The cast of idPanel below agrees with KindOf only while the enum numbers Body 0 and Wings 1.
  for (const PanelButtons& page : panelButtons)
    for (ButtonUpgrade* b : page.buttonUpgrades)
      if (b && b->picture) b->picture->texture = SkinPictures::Get(static_cast<PurchasedSkinName>(b->idPanel), b->idButton);
  // Body 1 must stay the same skin that BuyPackVisual gives.
  if (packPicture) packPicture->texture = SkinPictures::Get(PurchasedSkinName::Body, 1);
}

// ---------------------------------------------------------------- opening and closing

void ShopManager::OpenShopMenu() {
  if (canvasShop) {
    canvasShop->SetEnabled(true);
    canvasShop->gameObject()->SetActive(true);
  }
  if (previewCamera) previewCamera->SetActive(true);
  // The shop's opaque screen hides the world: drawing it would be wasted.
  if (worldCamera && worldCamera->cullingMask) {
    // Saved only when the mask is not zero. Otherwise opening a shop that is already open would
    // store 0, and closing it would leave the world undrawn.
    worldLayers_ = worldCamera->cullingMask;
    worldCamera->cullingMask = 0;
  }
  if (crossPromoCanvas) crossPromoCanvas->SetActive(false);
  UpdateButtons();
  UpdateButtonsMySkinStart(true);
  turntableYaw_ = -75.0f;
  if (rotationUpgrade) rotationUpgrade->SetLocalEulerAngles(Vector3(0, turntableYaw_, 0));
  // Opening goes back to tab 0, whichever page was showing when the shop closed.
  ButtonMenuDown(0);
  Haptic(HapticKind::LightImpact);
}

void ShopManager::CloseShopMenu() {
  if (canvasShop) {
    canvasShop->gameObject()->SetActive(false);
    canvasShop->SetEnabled(false);
  }
  if (previewCamera) previewCamera->SetActive(false);
  // Only a zeroed mask is replaced, so a close without an open before it leaves the camera's own
  // layers alone.
  if (worldCamera && !worldCamera->cullingMask) worldCamera->cullingMask = worldLayers_;
  if (crossPromoCanvas) crossPromoCanvas->SetActive(true);
  Haptic(HapticKind::LightImpact);
}

void ShopManager::LateUpdate() {
  if (!rotationUpgrade) return;
  // Wrapping keeps the angle small, so it loses no float precision over a long run: 359.5 plus 1
  // becomes 0.5. At the default 50 degrees per second a full turn takes 7.2 seconds.
  turntableYaw_ = std::fmod(turntableYaw_ + Time::deltaTime * speedRotationUpgrade, 360.0f);
  rotationUpgrade->SetLocalEulerAngles(Vector3(0, turntableYaw_, 0));
}

// ---------------------------------------------------------------- tabs

bool ShopManager::TabValid(int tab) const {
  // A tab needs both a button and a colour entry because callers index both lists: with three
  // buttons and two colours, tab 2 is refused.
  return tab >= 0 && tab < static_cast<int>(buttonsMenu.size()) && tab < static_cast<int>(buttonColors.size());
}

// The index is not checked here, so callers must keep it inside buttonsMenu; a null button is
// skipped.
void ShopManager::PaintTab(int i, Color button, Color outline, Color child) {
  Button* tab = buttonsMenu[static_cast<size_t>(i)];
  if (!tab) return;
  GameObject* obj = tab->gameObject();
  if (Image* img = obj->GetComponent<Image>()) img->color = button;
  if (Outline* o = obj->GetComponent<Outline>()) o->effectColor = outline;
  for (int c = 0; c < std::min(2, obj->transform.childCount()); ++c) {
    GameObject* part = obj->transform.GetChild(c)->gameObject();
    if (Graphic* g = part->GetComponent<Image>()) g->color = child;
    if (Graphic* g = part->GetComponent<Text>()) g->color = child;
  }
}

void ShopManager::ButtonMenuDown(int tab) {
  if (!TabValid(tab)) return;
  for (int i = 0; i < static_cast<int>(buttonsMenu.size()); ++i) {
    PaintTab(i, colorPressed, colorOutlinePressed, colorChildButtonNormal);
    // Each tab goes in front of those moved before it, so three tabs end up ordered 2, 1, 0. The
    // pressed one is then moved out of that order below.
    if (buttonsMenu[static_cast<size_t>(i)]) buttonsMenu[static_cast<size_t>(i)]->transform()->SetAsFirstSibling();
  }
  if (backgroundColor) backgroundColor->color = buttonColors[static_cast<size_t>(tab)].colorBackground;
  PaintTab(tab, colorNormal, colorOutlineNormal, colorChildButtonPressed);
  if (Button* b = buttonsMenu[static_cast<size_t>(tab)]) b->transform()->SetSiblingIndex(4);
  Haptic(HapticKind::LightImpact);
  currentPanel = tab;
  // The list reports its new page; that report is this press, not a second reaction.
  tabMoving_ = true;
  if (pageSnapList) pageSnapList->GoToPage(tab);
  tabMoving_ = false;
}

void ShopManager::ChangeScroll() {
  // Only page changes that the list makes by itself get past the flag. This covers reports made
  // while GoToPage is still running, since ButtonMenuDown lowers the flag right after it.
  if (tabMoving_ || !pageSnapList) return;
  ChangeMenuButtons(pageSnapList->targetPage());
}

// The counterpart of ButtonMenuDown for a moved list: the other tabs take their own colours
// instead of the pressed ones, and GoToPage is not called because the list is already on its way.
void ShopManager::ChangeMenuButtons(int tab) {
  if (!TabValid(tab)) return;
  for (int i = 0; i < static_cast<int>(buttonsMenu.size()); ++i) {
    // A tab without a colour entry gets the ButtonColor defaults instead of a read past the end.
    const ButtonColor own = i < static_cast<int>(buttonColors.size()) ? buttonColors[static_cast<size_t>(i)] : ButtonColor{};
    PaintTab(i, own.colorButton, own.colorButtonOutline, colorChildButtonNormal);
    if (buttonsMenu[static_cast<size_t>(i)]) buttonsMenu[static_cast<size_t>(i)]->transform()->SetAsFirstSibling();
  }
  if (pageSnapList) currentPanel = pageSnapList->targetPage();
  if (backgroundColor) backgroundColor->color = buttonColors[static_cast<size_t>(tab)].colorBackground;
  PaintTab(tab, colorNormal, colorOutlineNormal, colorChildButtonPressed);
  Haptic(HapticKind::LightImpact);
  if (Button* b = buttonsMenu[static_cast<size_t>(tab)]) b->transform()->SetSiblingIndex(4);
}
