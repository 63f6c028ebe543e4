// The shop: skin buttons, buying with money or a video, and the video bundle.
#include <algorithm>
#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/SavedKeys.h"
#include "game/UIAnimation.h"
#include "game/WorldGeneration.h"
#include "platform/RewardedVideo.h"
#include "shop/ButtonUpgrade.h"
#include "shop/ShopManager.h"
#include "shop/SkinsManager.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "platform/Audio.h"
#include "platform/Services.h"

namespace {

// On false, kind is left untouched, so a caller that passes an uninitialised variable must test
// the result before using it.
bool KindOf(int idPanel, PurchasedSkinName& kind) {
  if (idPanel != 0 && idPanel != 1) return false;
  kind = idPanel == 0 ? PurchasedSkinName::Body : PurchasedSkinName::Wings;
  return true;
}

}  // namespace

bool ShopManager::Owned(const ButtonUpgrade& b) const {
  PurchasedSkinName kind;
  // The order of the conditions matters: KindOf fills kind before the flag lookup reads it.
  // Without a world manager nothing counts as owned.
  return skinManagerWorld && KindOf(b.idPanel, kind) && skinManagerWorld->GetValuePurchasedSkins(b.idButton, kind) != 0;
}

// ---------------------------------------------------------------- looks of the page

void ShopManager::UpdateButtons() {
  for (size_t page = 0; page < std::min<size_t>(2, panelButtons.size()); ++page) {
    const PurchasedSkinName kind = page == 0 ? PurchasedSkinName::Body : PurchasedSkinName::Wings;
    for (ButtonUpgrade* b : panelButtons[page].buttonUpgrades) {
      if (!b) continue;
      // This repaints every button, so a selection look must be put on afterwards; PressButtonShop
      // and ButtonBuy both call UpdateButtonsMySkinStart after it for that reason.
      if (skinManagerWorld && skinManagerWorld->GetValuePurchasedSkins(b->idButton, kind) == 1) b->ButtonPurchased();
      else b->StandartButtonUpgrade();
    }
  }
  if (textMoney) textMoney->text = std::to_string(Wallet());
  if (textPercentProgress) textPercentProgress->text = PercentText();
}

void ShopManager::UpdateButtonsMySkinStart(bool onStart) {
  if (!skinManagerWorld) return;
  for (size_t page = 0; page < std::min<size_t>(2, panelButtons.size()); ++page) {
    const PurchasedSkinName kind = page == 0 ? PurchasedSkinName::Body : PurchasedSkinName::Wings;
    const int worn = page == 0 ? skinManagerWorld->currentBody : skinManagerWorld->currentWings;
    for (ButtonUpgrade* b : panelButtons[page].buttonUpgrades) {
      if (!b || b->idButton != worn) continue;
      b->SelectButtonUpgradePurchased();
      // After a tap or a purchase the caller has already dressed the characters and passes false.
      // Passing true then would undo a preview: with body 0 worn and unowned body 3 tapped, the
      // shop character would be put back into body 0.
      if (onStart) {
        if (skinManagerShop) skinManagerShop->LoadSkin(worn, kind);
        skinManagerWorld->LoadSkin(worn, kind);
      }
    }
  }
}

void ShopManager::SetButtonInteractable(Button* button, bool value) {
  if (!button) return;
  button->interactable = value;
  Transform& t = button->gameObject()->transform;
  // The two children swap with the state, and a button that has fewer of them is still enabled or
  // disabled.
  if (t.childCount() > 0) t.GetChild(0)->gameObject()->SetActive(value);
  if (t.childCount() > 1) t.GetChild(1)->gameObject()->SetActive(!value);
}

void ShopManager::UpdateButtonBuy(ButtonUpgrade* b) {
  // All buy buttons go off first, so every early return below leaves them off: nothing tapped, a
  // skin already owned, or too little money.
  for (const PanelButtons& p : panelButtons) SetButtonInteractable(p.buttonBuy, false);
  if (!b || (b->idPanel != 0 && b->idPanel != 1)) return;
  // What the tapped skin costs, on its page's buy button.
  if (b->idPanel < static_cast<int>(buyLabels.size()))
    if (Text* label = buyLabels[static_cast<size_t>(b->idPanel)])
      label->text = Owned(*b) ? "OWNED"
                    : b->stateButton == StateButton::VideoBuy ? "UNLOCK"
                                                              : ButtonUpgrade::PriceText(b->price);
  // Exact money is enough: 500 against a price of 500 leaves 0 and passes, while 499 leaves -1 and
  // returns.
  if (Owned(*b) || static_cast<float>(Wallet()) - b->price < 0.0f) return;
  // The buy button of the skin's own page: a tap while the list glides to the
  // other page must not offer that page's button for this skin.
  if (panelButtons.empty()) return;
  // idPanel is 0 or 1 here, so the clamp matters only when there is a single page: 1 then becomes
  // 0 instead of reading past the end.
  const size_t page = static_cast<size_t>(std::clamp(b->idPanel, 0, static_cast<int>(panelButtons.size()) - 1));
  SetButtonInteractable(panelButtons[page].buttonBuy, true);
}

// ---------------------------------------------------------------- tapping a skin

void ShopManager::PressButtonShop(ButtonUpgrade* b) {
  if (!b || !b->enableButton) return;
  // ButtonBuy sells whatever this points to, so the last tap decides what a later buy press means.
  currentButtonUpgrade = b;
  currentIDSkin = b->idButton;
  UpdateButtonBuy(b);
  UpdateButtons();
  PurchasedSkinName kind;
  if (KindOf(b->idPanel, kind)) {
    // The preview wears the skin whether it is owned or not. LoadSkin writes nothing to the save,
    // so trying on an unowned skin is forgotten at the next start.
    if (skinManagerShop) skinManagerShop->LoadSkin(b->idButton, kind);
    if (Owned(*b)) {
      b->SelectButtonUpgradePurchased();
      if (skinManagerWorld) skinManagerWorld->LoadSkin(b->idButton, kind);
      // Both managers write the same saved key; going through both also keeps their current ids
      // equal.
      for (SkinsManager* m : {skinManagerShop, skinManagerWorld}) {
        if (!m) continue;
        if (kind == PurchasedSkinName::Body) m->SaveBodyID(b->idButton);
        else m->SaveWingID(b->idButton);
      }
      Haptic(HapticKind::MediumImpact);
    } else {
      Haptic(HapticKind::LightImpact);
      b->SelectButtonUpgrade();
    }
  }
  // Marks the worn skin again, because UpdateButtons above has just repainted its button.
  UpdateButtonsMySkinStart(false);
}

// ---------------------------------------------------------------- buying

void ShopManager::BuySkin(PurchasedSkinName kind, int id) {
  // Takes no money and does not ask whether the skin is already owned; that is left to ButtonBuy
  // and BuyPackVisual. An id that names no skin returns before anything is saved, worn or heard.
  if (kind != PurchasedSkinName::Body && kind != PurchasedSkinName::Wings) return;
  if (!skinManagerWorld || !skinManagerWorld->Valid(id, kind)) return;
  // The flag goes to the world manager alone, because that is where Owned and UpdateButtons look
  // it up.
  skinManagerWorld->SetValuePurchasedSkins(id, 1, kind);
  Services::audio().Play(SoundEffect::PurchaseChime);
  for (SkinsManager* m : {skinManagerShop, skinManagerWorld}) {
    if (!m) continue;
    if (kind == PurchasedSkinName::Body) m->SaveBodyID(id);
    else m->SaveWingID(id);
    m->LoadSkin(id, kind);
  }
}

void ShopManager::ButtonBuy(int panel) {
  ButtonUpgrade* b = currentButtonUpgrade;
  if (!b) return;
  // The kind is the tapped button's, whichever page's buy button was pressed.
  PurchasedSkinName kind;
  if (!KindOf(b->idPanel, kind)) return;
  // An owned skin is never sold again (a double tap, a repeated event).
  if (Owned(*b)) return;
  // Tested again at the press, since the wallet may have changed after UpdateButtonBuy enabled the
  // button.
  if (static_cast<float>(Wallet()) - b->price < 0.0f) return;
  switch (b->stateButton) {
    case StateButton::GameMoneyBuy: {
      // Paid and owned in one save: a kill in between never takes the money alone.
      SavedTogether purchase;
      // The payment and BuySkin must both stay inside this case's braces, because the purchase
      // object lives only until the closing one.
      if (WorldGeneration* wg = WorldGeneration::instance) wg->AddMoneyGlobal(-b->price);
      ShowSpending(b->price);
      BuySkin(kind, b->idButton);
      break;
    }
    case StateButton::VideoBuy: {
      // The id and kind are copied because another skin may be tapped before the video ends. The
      // reward is the skin chosen at the press; currentButtonUpgrade is read again only to refresh
      // the buy buttons.
      const int id = b->idButton;
      RewardedVideo::Show(gameObject(), [this, kind, id](bool completed) {
        if (!completed) return;
        if (skinManagerWorld && skinManagerWorld->GetValuePurchasedSkins(id, kind) != 0) return;  // answered twice
        BuySkin(kind, id);
        UpdateButtons();
        UpdateButtonBuy(currentButtonUpgrade);
        UpdateButtonsMySkinStart(false);
      });
      Haptic(HapticKind::MediumImpact);
      // Returns instead of breaking, since nothing is owned yet; the callback does the same
      // refresh once the video is completed.
      return;
    }
    case StateButton::Included:
      break;
    default:
      Haptic(HapticKind::MediumImpact);
      return;
  }
  UpdateButtons();
  UpdateButtonBuy(currentButtonUpgrade);
  UpdateButtonsMySkinStart(false);
  Haptic(HapticKind::MediumImpact);
}

void ShopManager::ShowSpending(float amount) {
  if (!textSpending) return;
  textSpending->text = "-" + std::to_string(WorldGeneration::TruncToInt(amount));
  GameObject* obj = textSpending->gameObject();
  // Switching off and on gives a second purchase a fresh activation even if the last figure is
  // still showing.
  obj->SetActive(false);
  obj->SetActive(true);
  if (UIAnimation* a = obj->GetComponent<UIAnimation>()) a->Play("Pop");
}

// ---------------------------------------------------------------- the video bundle

void ShopManager::BuyPack(int index) {
  if (index != 0) return;
  // Once ever: the claim is kept in the save, so a restart does not offer it again.
  if (PlayerPrefs::GetInt(SavedKeys::PackPanels(index), 0) != 0) return;
  RewardedVideo::Show(gameObject(), [this, index](bool completed) {
    // The claim is read again when the video ends, so of two requests made before the first claim
    // only one pays out.
    if (!completed || PlayerPrefs::GetInt(SavedKeys::PackPanels(index), 0) != 0) return;
    BuyPackVisual(index);
    Haptic(HapticKind::Success);
  });
}

// Hands over the reward itself, not just its looks, and does not check for an earlier claim;
// BuyPack must do that first.
void ShopManager::BuyPackVisual(int index) {
  if (index != 0) return;
  if (WorldGeneration* wg = WorldGeneration::instance) {
    wg->AddMoneyGlobal(2000);
    wg->SetDistanceRecord(100);
  }
  // BuySkin also puts the skin on both characters and saves it as worn.
  BuySkin(PurchasedSkinName::Body, 1);
  PlayerPrefs::SetInt(SavedKeys::PackPanels(index), 1);
  // The same switch that Start makes for a saved claim, so the panel changes at once without a
  // reload.
  if (index < static_cast<int>(packPanels.size())) {
    const PanelShopPack& p = packPanels[static_cast<size_t>(index)];
    if (p.buttonBuy) p.buttonBuy->SetActive(false);
    if (p.buttonFree) p.buttonFree->SetActive(false);
    if (p.buttonDone) p.buttonDone->SetActive(true);
  }
  Haptic(HapticKind::Success);
  UpdateButtons();
  UpdateButtonsMySkinStart(false);
}
