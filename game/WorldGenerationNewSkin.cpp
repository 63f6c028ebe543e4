// The game-flow controller's new-skin progress: the box that fills by a tenth
// with every passed level, and the reward it opens when full.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/SavedKeys.h"
#include "game/WorldGeneration.h"
#include "platform/RewardedVideo.h"
#include "shop/NewSkinBoxManager.h"
#include "shop/PanelNewSkin.h"
#include "shop/ShopManager.h"
#include "shop/SkinsManager.h"

namespace {

// A null object gives a null shop, so callers have a single pointer to test.
ShopManager* Shop(GameObject* shopManager) { return shopManager ? shopManager->GetComponent<ShopManager>() : nullptr; }

// Lists the ids of one kind whose stored value is 0, in rising order; the list is empty once every
// skin of that kind is owned.
std::vector<int> NotOwned(const SkinsManager& world, PurchasedSkinName kind) {
  std::vector<int> ids;
  for (int id = 0; id < world.Count(kind); ++id)
    if (world.GetValuePurchasedSkins(id, kind) == 0) ids.push_back(id);
  return ids;
}

}  // namespace

// LevelPassedCoroutine calls this before the panel opens and draws the new value later through
// UpdateNewSkinValue. A full box takes no further step until StartUpdateNewSkin empties it.
void WorldGeneration::AdvanceNewSkinValue() {
  if (currentValueNewSkin >= 1.0f) return;
  // Repeated single-precision steps: ten of them make 1.0000001, a full box.
  currentValueNewSkin += 0.1f;
  SavedKeys::CurrentValueNewSkin.Write(currentValueNewSkin);
}

void WorldGeneration::UpdateNewSkinValue() {
  if (newSkinBoxManager) newSkinBoxManager->SetPercent(currentValueNewSkin, 0.0f);
}

// Runs last in the passed sequence, after the box has filled on screen, and does nothing below a
// full box.
void WorldGeneration::StartUpdateNewSkin() {
  if (currentValueNewSkin < 1.0f) return;
  currentValueNewSkin = 0.0f;
  currentIDCountNewSkin = SavedKeys::CountedOnce(currentIDCountNewSkin);
  // The emptied box is saved before the reward is drawn, so a reload with the panel open does not
  // open the same box again.
  SavedKeys::CurrentValueNewSkin.Write(currentValueNewSkin);
  SavedKeys::CurrentIDCountNewSkin.Write(currentIDCountNewSkin);

  ShopManager* shop = Shop(shopManager);
  const SkinsManager* world = shop ? shop->skinManagerWorld : nullptr;
  // With no shop or no skin manager both lists are empty, and the draw below still runs on them.
  const std::vector<int> bodies = world ? NotOwned(*world, PurchasedSkinName::Body) : std::vector<int>{};
  const std::vector<int> wings = world ? NotOwned(*world, PurchasedSkinName::Wings) : std::vector<int>{};
  // Kept in a variable because the log needs it too; its own statement also fixes which random
  // number is taken first.
  const float r = Random::value();
  const NewSkinReward reward = NewSkinReward::Draw(bodies, wings, r, Random::value());
  Log::Info("New skin box {}: r = {}, {}", currentIDCountNewSkin, r,
            reward.money ? "money " + std::to_string(static_cast<int>(reward.amount))
                         : std::string(reward.kind == PurchasedSkinName::Body ? "body " : "wings ") + std::to_string(reward.id));
  if (!panelNewSkin) return;
  if (reward.money) panelNewSkin->LoadMoney(reward.amount);
  else panelNewSkin->LoadSkin(reward.id, reward.kind);
  // Cleared before the panel shows, so the new reward can be claimed once.
  newSkinClaimed_ = false;
  panelNewSkin->gameObject()->SetActive(true);
  Sound(SoundEffect::SkinReveal);
}

void WorldGeneration::ClaimNewSkinPanelVideo() {
  if (!panelNewSkin || newSkinClaimed_) return;
  RewardedVideo::Show(gameObject(), [this](bool completed) {
    // Skipped: nothing, the panel stays. Completed: granted once, whatever
    // arrives after (a second answer, an answer after the reload is dropped).
    if (!completed) ShowNoReward();
    if (!completed || newSkinClaimed_ || !panelNewSkin) return;
    // Set before anything is granted, so a second completed answer stops at the check above.
    newSkinClaimed_ = true;
    if (panelNewSkin->onMoney) {
      AddMoneyGlobal(panelNewSkin->currentMoney);
    } else if (ShopManager* shop = Shop(shopManager)) {
      shop->BuySkin(static_cast<PurchasedSkinName>(panelNewSkin->currentPurchasedSkinName), panelNewSkin->currentIDSkin);
    }
    LevelRestart();
    panelNewSkin->gameObject()->SetActive(false);
  });
}

// Leaves without the reward: the same restart as a claim, with nothing granted.
void WorldGeneration::CloseNewSkinPanel() {
  LevelRestart();
  if (panelNewSkin) panelNewSkin->gameObject()->SetActive(false);
}
