#pragma once
// One skin button of the shop: which skin it stands for, how that skin is
// unlocked and what it costs, and its looks (owned or not, tapped, worn).
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"

class Button;
class GameObject;
class Image;
class RawImage;

/// How a skin button unlocks its skin.
enum class StateButton : int {
  GameMoneyBuy = 0,  ///< bought with money
  Included = 1,      ///< owned from the start
  VideoBuy = 2,      ///< unlocked by watching a rewarded video
};

class ButtonUpgrade : public Component {
 public:
  // ---- Fields, in declaration order -------------------------------------
  /// In use; a disabled button ignores taps and shows only its fourth badge.
  bool enableButton = true;
  StateButton stateButton = StateButton::GameMoneyBuy;
  /// Price in money; also the least wallet that may unlock it by video.
  float price = 2.46f;
  /// The skin id.
  int idButton = 0;
  /// The skin kind: 0 body, 1 wings.
  int idPanel = 0;
  Button* button = nullptr;
  /// Ring around the button of the worn skin.
  GameObject* selectSkinOutline = nullptr;
  /// Fill of a tapped skin not owned, and of a skin not owned.
  Color selectFillColor{1, 1, 1, 1};
  Color standartFillColor{1, 1, 1, 1};
  /// Fill shown while the skin is not owned, and once it is.
  Image* imageFill = nullptr;
  Image* imageFill2 = nullptr;
  /// Badges: 0 the price (its second child is the price text), 1 the video
  /// badge, 2 the free badge, 3 the badge of a disabled button.
  std::vector<GameObject*> panelsBuy;

  // Beyond the declared fields: the skin's picture (drawn once at start).
  RawImage* picture = nullptr;

  /// Writes the price into badge 0, or shows only badge 3 when disabled.
  void Awake() override;

  // ---- Looks ---------------------------------------------------------------
  /// Owned: the owned fill, no outline, no badges.
  void ButtonPurchased();
  /// Tapped, not owned: the not-owned fill in the tapped colour.
  void SelectButtonUpgrade();
  /// Not owned: the not-owned fill in its standard colour.
  void StandartButtonUpgrade();
  /// Worn: the owned fill and the outline.
  void SelectButtonUpgradePurchased();
  /// Owned, not worn: the owned fill, no outline.
  void StandartButtonUpgradePurchased();

  /// The price as the badge writes it: a general float ("2.46", "500").
  static std::string PriceText(float price);
};
