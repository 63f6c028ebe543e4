#include "upgrades/UpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "flight/ControllerFly.h"
#include "game/ABTests.h"
#include "game/GameTypes.h"
#include "game/SavedKeys.h"
#include "game/UIAnimation.h"
#include "game/WorldGeneration.h"
#include "platform/Haptics.h"
#include "platform/Audio.h"
#include "platform/Localization.h"
#include "platform/RewardedVideo.h"
#include "platform/Services.h"
#include "ui/Button.h"
#include "ui/CanvasGroup.h"
#include "ui/LayoutGroup.h"
#include "ui/Text.h"

namespace {

void Show(GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

Cahort CurrentCohort() { return ABTests::ABManager ? ABTests::ABManager->cahort : Cahort::BASE; }

int LevelIDText() { return WorldGeneration::instance ? WorldGeneration::instance->levelIDText : 0; }

/// A saved progress t as the carts may use it: a damaged value (negative,
/// NaN, beyond any play) would price a cart below zero or at infinity.
float SafeTime(float t, int id) {
  if (std::isfinite(t) && t >= 0.0f && t <= UpgradeManager::kMaxTime) return t;
  const float safe = t > 0.0f ? UpgradeManager::kMaxTime : 0.0f;  // NaN compares false
  Log::Error("Upgrade cart {}: progress {} is out of range; {} is used.", id, t, safe);
  return safe;
}

/// A saved level read back truncated toward zero, kept within 0 .. kMaxLevel.
int32_t SafeLevel(float saved, int id) {
  constexpr float kMax = static_cast<float>(UpgradeManager::kMaxLevel);
  if (std::isfinite(saved) && saved >= 0.0f && saved <= kMax) return static_cast<int32_t>(std::trunc(saved));
  const int32_t safe = saved > 0.0f ? UpgradeManager::kMaxLevel : 0;  // NaN compares false
  Log::Error("Upgrade cart {}: saved level {} is out of range; {} is used.", id, saved, safe);
  return safe;
}

}  // namespace

// ---- Engine callbacks -----------------------------------------------------

void UpgradeManager::Awake() {
  upgradeManager = this;
  textLevel = Localization::Get("Upgrade.Level", textLevel);
}

void UpgradeManager::OnDestroy() {
  if (upgradeManager == this) upgradeManager = nullptr;
}

void UpgradeManager::Start() {
  if (!controller) controller = ControllerFly::controller;
  const int level = LevelIDText();

  // 1. The tap-bounce cart belongs to the dune cohort, where it takes the shop tile's place.
  if (CurrentCohort() == Cahort::DuneBouncing && carts.size() > 3) {
    carts[3].enableCart = true;
    if (carts[3].button) Show(carts[3].button->gameObject(), true);
    Show(cartShop, false);
  } else {
    Show(cartShop, true);
  }
  if (horizontalLayoutGroup) {
    horizontalLayoutGroup->padding.left = 15;
    horizontalLayoutGroup->padding.right = 15;
  }

  // 2. Every enabled cart from its saved keys.
  const bool tutorial = level == 2 && SavedKeys::UpgradeTutorial.ReadOr(SavedKeys::kUpgradeTutorialCartsDefault) <= 1;
  tutorialDone_ = !tutorial;
  for (size_t i = 0; i < carts.size(); ++i) {
    Cart& cart = carts[i];
    if (!cart.enableCart) continue;
    const int id = static_cast<int>(i);
    cart.levelIndex = SafeLevel(PlayerPrefs::GetFloat(SavedKeys::UpgradeLevel(id), 0.0f), id);
    cart.timeGlobal = SafeTime(PlayerPrefs::GetFloat(SavedKeys::UpgradeTime(id), 0.0f), id);
    // Each level bought adds timeAdd to the progress; a saved progress far past
    // the saved level's (a damaged save) would give a flight value no run survives.
    const float levelsProgress = cart.timeAdd * static_cast<float>(cart.levelIndex);
    if (cart.timeGlobal > levelsProgress + std::max(cart.timeAdd, 0.0f)) {
      Log::Error("Upgrade cart {}: progress {} is past level {}'s; {} is used.", id, cart.timeGlobal, cart.levelIndex,
                 levelsProgress);
      cart.timeGlobal = levelsProgress;
    }
    // Every flight cart is applied here, the tap-bounce cart too: a bounce
    // bought in an earlier visit must not vanish with the reload.
    SetLevelLabel(cart);
    ApplyFlightValue(id, GetUpgrade(id));
    UpdateCartActive(id);
    SetPriceLabel(cart, GetCash(id));
    if (level <= 1 && cart.button) Show(cart.button->gameObject(), false);
    if (tutorial && IsPressable(id)) Show(cart.tutorialUpgrade, true);
  }

  // 3. The first two levels show no carts and no shop tile.
  if (level <= 1) Show(cartShop, false);
  UpdateTutorialBackground();

  // 4-5. The hop of the pressable carts and the periodic refresh.
  RestartJumpCart();
  StartRoutine(UpgradeCartsDelay());
}

// ---- Operations -------------------------------------------------------------

void UpgradeManager::UpdateCartActive(int id) {
  if (!ValidId(id, "UpdateCartActive")) return;
  Cart& cart = carts[static_cast<size_t>(id)];
  WorldGeneration* wg = WorldGeneration::instance;
  // Double precision: a float cannot hold every wallet value exactly.
  const double price = GetCash(id);
  const double wallet = wg ? static_cast<double>(wg->countDiamant) : 0.0;
  bool pressable = false;
  if (price <= wallet && wallet - price >= 0.0) {
    pressable = true;
    cart.freeCartUpgrade = false;
  } else if (LevelIDText() > 1 && !cart.oneFreeUpgrade && RewardedVideo::IsAvailable()) {
    pressable = true;
    cart.freeCartUpgrade = true;
  } else {
    cart.freeCartUpgrade = false;
  }
  if (cart.button) cart.button->interactable = pressable;
  Show(cart.freeUpgrade, cart.freeCartUpgrade);
  Show(cart.cashUpgrade, !cart.freeCartUpgrade);
}

void UpgradeManager::UpdateAllCartsActive() {
  for (size_t i = 0; i < carts.size(); ++i) UpdateCartActive(static_cast<int>(i));
  UpdateTutorialBackground();
}

float UpgradeManager::GetCash(int id) const {
  if (!ValidId(id, "GetCash")) return std::numeric_limits<float>::max();  // never affordable
  const Cart& c = carts[static_cast<size_t>(id)];
  const float price = c.cashZone.x + (c.cashZone.y - c.cashZone.x) * c.timeGlobal;
  if (std::isfinite(price) && price >= 0.0f) return price;
  // Only a damaged cart can get here; a negative price would pay the player for buying.
  Log::Error("Upgrade cart {}: price {} at progress {} is not a price; clamped.", id, price, c.timeGlobal);
  return std::isnan(price) || price > 0.0f ? std::numeric_limits<float>::max() : 0.0f;
}

float UpgradeManager::GetUpgrade(int id) const {
  if (!ValidId(id, "GetUpgrade")) return 0.0f;
  const Cart& c = carts[static_cast<size_t>(id)];
  const float value = c.upgradeZone.x + (c.upgradeZone.y - c.upgradeZone.x) * c.timeGlobal;
  if (std::isfinite(value)) return value;
  Log::Error("Upgrade cart {}: value {} at progress {} is not finite; the start value is used.", id, value,
             c.timeGlobal);
  return c.upgradeZone.x;
}

void UpgradeManager::UpdateCart(int id) {
  if (!ValidId(id, "UpdateCart")) return;
  Cart& cart = carts[static_cast<size_t>(id)];
  if (!cart.enableCart) return;
  Services::haptics().Play(HapticKind::HeavyImpact);
  Services::audio().Play(SoundEffect::PurchaseChime);
  if (cart.freeCartUpgrade) {
    RewardedVideo::Show(gameObject(), [this, id](bool completed) { OnVideoResult(id, completed); });
    return;
  }
  // The button may be stale (a double tap, another purchase in the same
  // frame): the wallet is checked again here, or the wallet's clamp at zero
  // would sell the cart below its price.
  WorldGeneration* wg = WorldGeneration::instance;
  const double price = GetCash(id);
  const double wallet = wg ? static_cast<double>(wg->countDiamant) : 0.0;
  if (!wg || !(price <= wallet && wallet - price >= 0.0)) {
    Log::Info("Upgrade cart {}: price {} is above the wallet {}; nothing bought.", id, price, wallet);
    UpdateAllCartsActive();
    return;
  }
  ApplyUpgrade(id, true);
}

void UpgradeManager::OnVideoResult(int id, bool completed) {
  if (!completed) {
    // Nothing changes; a refresh made while the video played may have taken
    // the offer away, and the cart keeps offering it.
    UpdateAllCartsActive();
    return;
  }
  if (!ValidId(id, "video upgrade")) return;
  Cart& cart = carts[static_cast<size_t>(id)];
  if (cart.oneFreeUpgrade) return;  // one video upgrade per cart per menu visit
  Log::Error("Show Rewarded Video Upgrade");
  cart.oneFreeUpgrade = true;
  ApplyUpgrade(id, false);
}

void UpgradeManager::ApplyUpgrade(int id, bool paid) {
  Cart& cart = carts[static_cast<size_t>(id)];
  if (particleSystemUpgrade) {
    particleSystemUpgrade->SetActive(false);
    particleSystemUpgrade->SetActive(true);
  }
  const float price = GetCash(id);
  // The cart's time, level and its payment land in one save.
  SavedTogether purchase;
  cart.timeGlobal = std::min(cart.timeGlobal + cart.timeAdd, kMaxTime);
  cart.timeCurrent += cart.timeAdd;
  PlayerPrefs::SetFloat(SavedKeys::UpgradeTime(id), cart.timeGlobal);
  const float value = GetUpgrade(id);
  const float newPrice = GetCash(id);
  if (cart.levelIndex < kMaxLevel) cart.levelIndex += 1;
  PlayerPrefs::SetFloat(SavedKeys::UpgradeLevel(id), static_cast<float>(cart.levelIndex));
  PlayClip(cart, "TapCart");
  SetPriceLabel(cart, newPrice);
  if (paid)
    if (WorldGeneration* wg = WorldGeneration::instance) wg->UpdateDiamant(-price);

  UpdateAllCartsActive();
  RestartJumpCart();

  if (LevelIDText() == 2) {
    for (Cart& c : carts) Show(c.tutorialUpgrade, false);
    SavedKeys::UpgradeTutorial.Write(2);
    tutorialDone_ = true;
    if (WorldGeneration* wg = WorldGeneration::instance) Show(wg->planeBackground, false);
  }

  if (id <= 3) {
    ApplyFlightValue(id, value);
    SetLevelLabel(cart);
  }
}

void UpgradeManager::UpdateCartsInfo(int id) {
  if (!ValidId(id, "UpdateCartsInfo")) return;
  Cart& cart = carts[static_cast<size_t>(id)];
  if (!cart.levelIndexText) return;
  char saved[32];
  std::snprintf(saved, sizeof saved, "%g", PlayerPrefs::GetFloat(SavedKeys::UpgradeLevel(id), 0.0f));
  cart.levelIndexText->text = std::string(saved) + " " + textLevel;
}

void UpgradeManager::NextUpgradeDev(int id, int level) {
  if (!ValidId(id, "NextUpgradeDev")) return;
  if (level < 0 || level > kMaxLevel) {
    const int safe = std::clamp(level, 0, static_cast<int>(kMaxLevel));
    Log::Error("Upgrade cart {}: developer level {} is out of range; {} is used.", id, level, safe);
    level = safe;
  }
  Cart& cart = carts[static_cast<size_t>(id)];
  cart.timeGlobal = SafeTime(cart.timeAdd * static_cast<float>(level), id);
  cart.timeCurrent = cart.timeGlobal;
  PlayerPrefs::SetFloat(SavedKeys::UpgradeTime(id), cart.timeGlobal);
  const float value = GetUpgrade(id);
  const float price = GetCash(id);
  cart.levelIndex = level;
  PlayerPrefs::SetFloat(SavedKeys::UpgradeLevel(id), static_cast<float>(level));
  SetPriceLabel(cart, price);
  UpdateAllCartsActive();
  RestartJumpCart();
  if (id <= 3) {
    ApplyFlightValue(id, value);
    SetLevelLabel(cart);
  }
}

// ---- Timed sequences ----------------------------------------------------------

Routine UpgradeManager::JumpCartUpdate() {
  co_await WaitForSeconds(1.0);
  bool jumped = false;
  for (size_t i = 0; i < carts.size(); ++i) {
    if (!carts[i].enableCart || !IsPressable(static_cast<int>(i))) continue;
    PlayClip(carts[i], "JumpCart");
    jumped = true;
    co_await WaitForSeconds(1.0);
  }
  if (jumped) jumpCart_ = StartRoutine(JumpCartUpdate());
}

Routine UpgradeManager::UpgradeCartsDelay() {
  co_await WaitForSeconds(1.5);
  WorldGeneration* wg = WorldGeneration::instance;
  if (!wg || wg->state != GameState::Menu) co_return;  // the chain ends outside the menu
  UpdateAllCartsActive();
  StartRoutine(UpgradeCartsDelay());
}

// ---- Helpers ------------------------------------------------------------------

int UpgradeManager::LaunchCartLevel() {
  if (!upgradeManager || upgradeManager->carts.empty()) return 0;
  return upgradeManager->carts[0].levelIndex;
}

bool UpgradeManager::IsPressable(int id) const {
  if (id < 0 || id >= static_cast<int>(carts.size())) return false;
  const Button* b = carts[static_cast<size_t>(id)].button;
  return b && b->interactable;
}

bool UpgradeManager::ValidId(int id, const char* operation) const {
  if (id >= 0 && id < static_cast<int>(carts.size())) return true;
  Log::Error("Upgrade carts: {} for cart {}, which is not in the list of {}; ignored.", operation, id, carts.size());
  return false;
}

void UpgradeManager::ApplyFlightValue(int id, float value) {
  ControllerFly* fly = controller ? controller : ControllerFly::controller;
  if (!fly) return;
  switch (id) {
    case 0: fly->jumpingValueStreng = value; break;
    case 1: fly->roFlight = value; break;
    case 2: fly->countMoney = value; break;
    case 3: fly->bounceControllerValue = value; break;
    default: break;  // further carts raise no flight value
  }
}

void UpgradeManager::SetLevelLabel(Cart& cart) {
  if (cart.levelIndexText) cart.levelIndexText->text = std::to_string(static_cast<int64_t>(cart.levelIndex) + 1) + " " + textLevel;
}

void UpgradeManager::SetPriceLabel(Cart& cart, float price) {
  if (cart.priceText) cart.priceText->text = std::to_string(WorldGeneration::TruncToInt(price));
}

void UpgradeManager::RestartJumpCart() {
  StopRoutine(jumpCart_);
  jumpCart_ = StartRoutine(JumpCartUpdate());
}

void UpgradeManager::PlayClip(Cart& cart, const char* clip) {
  if (!cart.button) return;
  if (UIAnimation* anim = cart.button->gameObject()->GetComponent<UIAnimation>()) anim->Play(clip);
}

void UpgradeManager::UpdateTutorialBackground() {
  WorldGeneration* wg = WorldGeneration::instance;
  if (!wg || !wg->planeBackground || wg->levelIDText != 2 || tutorialDone_) return;
  // The dimming keeps the player's eye on the carts; with nothing to press it
  // must not hold the player in the menu, so taps pass through to the start.
  bool anyPressable = false;
  for (size_t i = 0; i < carts.size(); ++i)
    anyPressable = anyPressable || (carts[i].enableCart && carts[i].button &&
                                    carts[i].button->gameObject()->activeSelf() && IsPressable(static_cast<int>(i)));
  if (CanvasGroup* group = wg->planeBackground->GetComponent<CanvasGroup>()) group->blocksRaycasts = anyPressable;
}
