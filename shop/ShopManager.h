#pragma once
// The shop screen: a row of tabs over a snapping list of pages (the body
// skins, the wings, the bundle), a turning preview character, the wallet and
// the share of skins owned. Tapping a skin previews it; an owned skin is worn
// at once; one not owned is bought with money or unlocked by a rewarded video
// through its page's buy button.
//
// Ownership and wearing go through the two skins managers: the world manager
// (flying character) holds the owned flags; the shop manager dresses the
// preview character.
//
// Sections (and files):
//   ShopManager.cpp      first frame, opening and closing, turntable, tabs
//   ShopManagerBuy.cpp   skin buttons, buying, the video bundle
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "game/GameTypes.h"
#include "platform/Haptics.h"

class Button;
class ButtonUpgrade;
class Camera;
class Canvas;
class GameObject;
class Image;
class PageSnapList;
class RawImage;
class SkinsManager;
class Text;
class Transform;

class ShopManager : public Component {
 public:
  /// A tab's own colours and the page background it brings.
  struct ButtonColor {
    Color colorButton{1, 1, 1, 1};
    Color colorButtonOutline{0, 0, 0, 1};
    Color colorBackground{0, 0, 0, 1};
  };
  /// A skin page: its buttons and its buy button (child 0 shown while it can
  /// be pressed, child 1 while it cannot).
  struct PanelButtons {
    std::vector<ButtonUpgrade*> buttonUpgrades;
    Button* buttonBuy = nullptr;
  };
  /// A bundle panel.
  struct PanelShopPack {
    GameObject* buttonBuy = nullptr;
    GameObject* buttonFree = nullptr;
    GameObject* buttonDone = nullptr;
  };

  // ---- Fields, in declaration order -------------------------------------
  /// Tabs: tab i shows page i; each has an Outline, an icon (child 0) and a label (child 1).
  std::vector<Button*> buttonsMenu;
  GameObject* crossPromoCanvas = nullptr;
  /// The shop's own canvas, shown and enabled while the shop is open.
  Canvas* canvasShop = nullptr;
  PageSnapList* pageSnapList = nullptr;
  Image* backgroundColor = nullptr;
  Text* textMoney = nullptr;
  Text* textPercentProgress = nullptr;
  int currentPanel = 0;
  int currentIDSkin = 0;
  ButtonUpgrade* currentButtonUpgrade = nullptr;
  SkinsManager* skinManagerShop = nullptr;
  SkinsManager* skinManagerWorld = nullptr;
  /// 0 the body page, 1 the wing page.
  std::vector<PanelButtons> panelButtons;
  std::vector<ButtonColor> buttonColors;
  Color colorChildButtonNormal{1, 1, 1, 1};
  Color colorChildButtonPressed{1, 1, 1, 1};
  Color colorNormal{1, 1, 1, 1};
  Color colorOutlineNormal{0, 0, 0, 1};
  Color colorPressed{0.5f, 0.5f, 0.5f, 1};
  Color colorOutlinePressed{0, 0, 0, 1};
  /// The preview's turntable, turned about the vertical axis.
  Transform* rotationUpgrade = nullptr;
  /// Degrees per second of scaled time.
  float speedRotationUpgrade = 50.0f;
  /// Bundle 0 is the video bundle.
  std::vector<PanelShopPack> packPanels;

  // Beyond the declared fields.
  /// The preview camera (drawing into the preview image), shown with the shop.
  GameObject* previewCamera = nullptr;
  /// The world camera: it draws no layer while the shop covers the screen.
  Camera* worldCamera = nullptr;
  /// The camera the skin pictures are drawn with, once at start.
  Camera* pictureCamera = nullptr;
  /// The figure of a purchase under the wallet ("-500"), with a "Pop" clip.
  Text* textSpending = nullptr;
  /// The bundle's picture of the body skin it gives.
  RawImage* packPicture = nullptr;
  /// The label of each page's buy button, naming what the tapped skin costs.
  std::vector<Text*> buyLabels;

  // ---- Engine callbacks ---------------------------------------------------
  void Awake() override;
  /// Tab colours, the preview dressed, the buttons' looks, claimed bundles.
  void Start() override;
  /// The turntable turns.
  void LateUpdate() override;

  // ---- Bound to controls --------------------------------------------------
  void OpenShopMenu();
  void CloseShopMenu();
  /// Tab `tab` pressed: colours, one haptic, the list glides to page `tab`.
  /// A tab outside the lists is ignored.
  void ButtonMenuDown(int tab);
  /// The page list's target page changed.
  void ChangeScroll();
  /// A skin button tapped.
  void PressButtonShop(ButtonUpgrade* b);
  /// A page's buy button (0 body page, 1 wing page): buys the tapped skin.
  void ButtonBuy(int panel);
  /// The video bundle's free button.
  void BuyPack(int index);

  // ---- Internal and shared ------------------------------------------------
  void UpdateButtons();
  void UpdateButtonsMySkinStart(bool onStart);
  void UpdateButtonBuy(ButtonUpgrade* b);
  void SetButtonInteractable(Button* button, bool value);
  /// Owns, saves as worn and wears skin `id` of `kind` on both characters.
  void BuySkin(PurchasedSkinName kind, int id);
  void ChangeMenuButtons(int tab);
  void BuyPackVisual(int index);

  /// The share of skins owned as shown: "47% UPGRADE".
  std::string PercentText() const;
  /// True when the shop is open.
  bool isOpen() const;

 private:
  void Haptic(HapticKind kind) const;
  void PaintTab(int i, Color button, Color outline, Color child);
  bool TabValid(int tab) const;
  int Wallet() const;
  bool Owned(const ButtonUpgrade& b) const;
  void ShowSpending(float amount);
  void MakePictures();
  void ShowPictures();
  /// Set while a tab press moves the page list, so its page change is not a second reaction.
  bool tabMoving_ = false;
  uint32_t worldLayers_ = ~0u;
  float turntableYaw_ = -75.0f;
};
