/*
 * Draws a reward, either a skin not yet owned or an amount of money, and fills the reward panel
 * with it. LoadSkin and LoadMoney each show their own half and hide the other. The claim button
 * follows the availability of a rewarded video in every frame. Pictures are taken from the shop's
 * drawn set; if they did not exist when a skin was loaded, Update loads that skin again once they
 * do.
 */
#include "shop/PanelNewSkin.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "platform/RewardedVideo.h"
#include "shop/SkinPictures.h"
#include "ui/Button.h"
#include "ui/RawImage.h"
#include "ui/Text.h"

namespace {

// Turns a pick from 0 to 1 into an index: with 11 entries 0.5 gives 5, and 1.0 gives 11, lowered
// to 10. The count must be at least 1, which Draw ensures by testing its lists for empty.
int Pick(float pick, size_t count) {
  return std::clamp(static_cast<int>(pick * static_cast<float>(count)), 0, static_cast<int>(count) - 1);
}

void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

const std::vector<float>& NewSkinReward::MoneyPrizes() {
  static const std::vector<float> prizes{1000, 8000, 25000, 100000, 30000, 90000, 50000, 45000, 5000, 10000, 15000};
  return prizes;
}

NewSkinReward NewSkinReward::Draw(const std::vector<int>& bodiesNotOwned, const std::vector<int>& wingsNotOwned,
                                  float r, float pick) {
  NewSkinReward out;
  // The roll settles the kind before the lists are looked at. With 0.7 and no bodies left the
  // reward is money, even if wings remain.
  if (r >= 0.5f && !bodiesNotOwned.empty()) {
    out.kind = PurchasedSkinName::Body;
    out.id = bodiesNotOwned[static_cast<size_t>(Pick(pick, bodiesNotOwned.size()))];
  } else if (r < 0.5f && !wingsNotOwned.empty()) {
    out.kind = PurchasedSkinName::Wings;
    out.id = wingsNotOwned[static_cast<size_t>(Pick(pick, wingsNotOwned.size()))];
  } else {
    out.money = true;
    out.amount = MoneyPrizes()[static_cast<size_t>(Pick(pick, MoneyPrizes().size()))];
  }
  return out;
}

void PanelNewSkin::OnEnable() {
  TakePictures();
  FollowVideo();
}

void PanelNewSkin::TakePictures() {
  // The pictures are drawn once, when the shop is made; take what exists.
  if (SkinPictures::made()) {
    // Filled only while empty, since OnEnable can run many times. Pictures are added in id order,
    // so a skin's id is its index.
    if (spritesSkinBody.empty())
      for (size_t id = 0; id < namesBody.size(); ++id)
        spritesSkinBody.push_back(SkinPictures::Get(PurchasedSkinName::Body, static_cast<int>(id)));
    if (spritesSkinWing.empty())
      for (size_t id = 0; id < namesWing.size(); ++id)
        spritesSkinWing.push_back(SkinPictures::Get(PurchasedSkinName::Wings, static_cast<int>(id)));
  }
}

void PanelNewSkin::Update() {
  FollowVideo();
  // Shown before the pictures were drawn (the program's first frame): take them now.
  if (!onMoney && skinImage && !skinImage->texture && SkinPictures::made()) {
    // TakePictures fills only empty lists, so they are emptied for LoadSkin to fetch the pictures
    // anew.
    spritesSkinBody.clear();
    spritesSkinWing.clear();
    LoadSkin(currentIDSkin, static_cast<PurchasedSkinName>(currentPurchasedSkinName));
  }
}

void PanelNewSkin::FollowVideo() {
  const bool available = RewardedVideo::IsAvailable();
  if (claimButton) claimButton->interactable = available;
  Show(noVideoHint, !available);
}

void PanelNewSkin::LoadSkin(int idSkin, PurchasedSkinName kind) {
  Show(panelMoney, false);
  Show(panelSkin, true);
  onMoney = false;
  if (textTitle) textTitle->text = "NEW SKIN!";
  currentPurchasedSkinName = static_cast<int>(kind);
  currentIDSkin = idSkin;
  // Only bodies and wings have names and pictures to look up.
  if (kind != PurchasedSkinName::Body && kind != PurchasedSkinName::Wings) return;
  TakePictures();
  // A list shorter than the skins (no pictures drawn, headless) leaves the
  // picture's place empty instead of reading past the end.
  const std::vector<RenderTexturePtr>& list = kind == PurchasedSkinName::Body ? spritesSkinBody : spritesSkinWing;
  const std::vector<std::string>& names = kind == PurchasedSkinName::Body ? namesBody : namesWing;
  if (textSkinName)
    textSkinName->text = idSkin >= 0 && idSkin < static_cast<int>(names.size()) ? names[static_cast<size_t>(idSkin)] : "";
  // A picture left empty here is also what makes Update try again.
  if (skinImage)
    skinImage->texture = idSkin >= 0 && idSkin < static_cast<int>(list.size()) ? list[static_cast<size_t>(idSkin)] : nullptr;
}

void PanelNewSkin::LoadMoney(float countMoney) {
  // Keeps Update from loading a skin over the money view.
  onMoney = true;
  if (textTitle) textTitle->text = "BIG REWARD!";
  currentMoney = countMoney;
  Show(panelMoney, true);
  Show(panelSkin, false);
  // Drops any fraction: 2500.9 reads "+2500".
  if (textMoney) textMoney->text = "+" + std::to_string(static_cast<long long>(countMoney));
}
