/*
 * Prepares a skin button's badges once in Awake and then switches its looks on request. Each look
 * sets both fills and the outline, so looks can follow one another in any order. Badges are
 * different: ButtonPurchased hides them and no other look brings them back. Parts that are not
 * assigned are skipped.
 */
#include "shop/ButtonUpgrade.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {
void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void Show(Image* i, bool on) {
  if (i) i->gameObject()->SetActive(on);
}
}  // namespace

// Keeps six significant digits and drops trailing zeros: 500 gives "500", but 1000000 gives
// "1e+06".
std::string ButtonUpgrade::PriceText(float price) { return fmt::format("{:g}", price); }

void ButtonUpgrade::Awake() {
  if (enableButton) {
    if (!panelsBuy.empty() && panelsBuy[0] && panelsBuy[0]->transform.childCount() > 1)
      if (Text* t = panelsBuy[0]->transform.GetChild(1)->gameObject()->GetComponent<Text>()) t->text = PriceText(price);
    return;
  }
  // Hides every badge first, so that only the fourth can remain; a shorter list leaves none.
  for (GameObject* b : panelsBuy) Show(b, false);
  if (panelsBuy.size() > 3) Show(panelsBuy[3], true);
}

void ButtonUpgrade::ButtonPurchased() {
  Show(imageFill, false);
  Show(imageFill2, true);
  Show(selectSkinOutline, false);
  for (GameObject* b : panelsBuy) Show(b, false);
}

void ButtonUpgrade::StandartButtonUpgrade() {
  Show(imageFill, true);
  Show(imageFill2, false);
  Show(selectSkinOutline, false);
  if (imageFill) imageFill->color = standartFillColor;
}

void ButtonUpgrade::SelectButtonUpgrade() {
  Show(imageFill, true);
  Show(imageFill2, false);
  Show(selectSkinOutline, false);
  if (imageFill) imageFill->color = selectFillColor;
}

void ButtonUpgrade::SelectButtonUpgradePurchased() {
  Show(imageFill, false);
  Show(imageFill2, true);
  Show(selectSkinOutline, true);
}

void ButtonUpgrade::StandartButtonUpgradePurchased() {
  Show(imageFill, false);
  Show(imageFill2, true);
  Show(selectSkinOutline, false);
}
