#pragma once
// The upgrade carts of the menu: each cart is a button that shows its level
// and price; buying one spends wallet money and raises one flight value for
// good (launch strength, lift, income, tap-bounce). An unaffordable cart may
// offer one free upgrade for a rewarded video per menu visit. Cart levels are
// saved under "<id>IDUpgrade" / "<id>IDUpgrade_Time" and applied at every
// screen start; the third level teaches the first upgrade.
//
// Price and value are straight lines in the cart's progress t (timeGlobal):
//   price = cashZone.x + (cashZone.y - cashZone.x) * t
//   value = upgradeZone.x + (upgradeZone.y - upgradeZone.x) * t
// and t grows by timeAdd, in single precision, with every upgrade.
//
// Sections: the cart record; fields; engine callbacks; operations; timed
// sequences; helpers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Routine.h"

class Button;
class ControllerFly;
class GameObject;
class HorizontalLayoutGroup;
class Text;
class UIAnimation;

class UpgradeManager : public Component {
 public:
  /// One cart; its index in `carts` is its id (0 launch, 1 lift, 2 income, 3 tap-bounce).
  struct Cart {
    std::string name;                     ///< a label; nothing reads it
    bool enableCart = true;               ///< takes part (a disabled cart is skipped, ignores presses, never hops)
    Button* button = nullptr;             ///< the cart's button; its object carries the "JumpCart"/"TapCart" clips
    Text* levelIndexText = nullptr;       ///< "<levelIndex + 1> <textLevel>"
    Text* priceText = nullptr;            ///< the price, truncated
    int32_t levelIndex = 1;               ///< upgrades bought (0 for a new player once read)
    float timeGlobal = 0.0f;              ///< progress t; price and value follow it
    float timeCurrent = 0.0f;             ///< advanced with t; neither saved nor read
    float timeAdd = 0.025f;               ///< step of t per upgrade
    float currentCash = 0.0f;             ///< not used
    Vector2 cashZone{100.0f, 5000.0f};    ///< price at t = 0 (x) and t = 1 (y)
    AnimationCurve cartCashCurve;         ///< not used
    float currentUpgrade = 0.0f;          ///< not used
    Vector2 upgradeZone{1.0f, 4.0f};      ///< value at t = 0 (x) and t = 1 (y)
    AnimationCurve upgradeCurve;          ///< not used
    GameObject* tutorialUpgrade = nullptr;  ///< pointer over the cart in the upgrade tutorial
    GameObject* cashUpgrade = nullptr;      ///< money badge
    GameObject* freeUpgrade = nullptr;      ///< free-with-a-video badge
    bool oneFreeUpgrade = false;   ///< this cart's video upgrade is used for this scene load
    bool freeCartUpgrade = false;  ///< the button offers the video upgrade now
  };

  // ---- Fields, in declaration order -------------------------------------
  /// Receives the upgraded values; the live flight controller when not wired.
  ControllerFly* controller = nullptr;
  /// The cart row; its left and right inner margins are set to 15 at screen start.
  HorizontalLayoutGroup* horizontalLayoutGroup = nullptr;
  /// Upgrade effect, hidden and shown again on every upgrade (optional).
  GameObject* particleSystemUpgrade = nullptr;
  /// Word after the level number; replaced at creation by "Upgrade.Level".
  std::string textLevel = "LEVEL";
  std::vector<Cart> carts;
  /// The row's shop tile, shown or hidden by cohort and level.
  GameObject* cartShop = nullptr;

  /// The live manager, or null.
  static inline UpgradeManager* upgradeManager = nullptr;

  // ---- Engine callbacks ---------------------------------------------------
  void Awake() override;
  /// Screen start: reads the saved carts, applies them, lays out the row.
  void Start() override;
  void OnDestroy() override;

  // ---- Operations -----------------------------------------------------------
  /// A cart's button was pressed: buy it, or start its video upgrade.
  void UpdateCart(int id);
  /// Pressable / badges of one cart from the wallet and the video offer.
  void UpdateCartActive(int id);
  /// UpdateCartActive for every cart in list order (disabled ones too).
  void UpdateAllCartsActive();
  /// The cart's price at its current t; never negative nor non-finite.
  float GetCash(int id) const;
  /// The cart's value at its current t; finite.
  float GetUpgrade(int id) const;
  /// The level label from the saved level itself (no + 1).
  void UpdateCartsInfo(int id);
  /// Developer menu: puts the cart at `level` without money or effects.
  void NextUpgradeDev(int id, int level);

  // ---- Timed sequences --------------------------------------------------------
  /// Every second one pressable cart hops ("JumpCart"), while any is pressable.
  Routine JumpCartUpdate();
  /// Every 1.5 s in the menu the offers are refreshed.
  Routine UpgradeCartsDelay();

  // ---- Read-outs ----------------------------------------------------------
  /// The launch cart's level (cart 0), 0 without a manager or cart 0.
  static int LaunchCartLevel();
  /// Cart `id`'s button is pressable now.
  bool IsPressable(int id) const;
  /// Largest progress t a saved value may hold: far beyond any play, small
  /// enough that price and value stay finite floats.
  static constexpr float kMaxTime = 1.0e6f;
  /// Largest level a saved value may hold, for the same reason.
  static constexpr int32_t kMaxLevel = 1000000;

 private:
  bool ValidId(int id, const char* operation) const;
  /// Steps 4-8 of a purchase; `price` is taken from the wallet when `paid`.
  void ApplyUpgrade(int id, bool paid);
  void OnVideoResult(int id, bool completed);
  void ApplyFlightValue(int id, float value);
  void SetLevelLabel(Cart& cart);
  void SetPriceLabel(Cart& cart, float price);
  void RestartJumpCart();
  void PlayClip(Cart& cart, const char* clip);
  /// The tutorial's dimming lets taps through while no cart can be pressed.
  void UpdateTutorialBackground();
  RoutineHandle jumpCart_;
  /// The upgrade tutorial is over (or was never due in this scene load).
  bool tutorialDone_ = true;
};
