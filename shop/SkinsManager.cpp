/*
 * Holds what one character wears and which skins are owned, and shows the worn skins by activating
 * one object in each list. Awake reads the worn ids and the owned flags from the save, and Start
 * then puts the skins on. LoadSkin changes only the looks and the current id, while SaveBodyID and
 * SaveWingID write the save, so wearing a skin for good takes both. Each instance keeps its own
 * copy of the flags under shared saved keys, so a change made through one is not seen by another
 * already awake.
 */
#include "shop/SkinsManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/SavedKeys.h"
#include "shop/Wing.h"

namespace {

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// A damaged or hand-edited save may name a skin this build does not have.
int WornIdOrDefault(int saved, int count, const char* key) {
  // With five skins, saved ids 0 to 4 pass, while 5 or -1 gives skin 0. The saved value itself is
  // not rewritten here.
  if (saved >= 0 && saved < count) return saved;
  Log::Error("Saved {} = {} names no skin (there are {}); wearing skin 0", key, saved, count);
  return 0;
}

}  // namespace

void SkinsManager::Awake() {
  // With several managers the last one to wake holds this pointer.
  skinsManager = this;
  currentBody = WornIdOrDefault(SavedKeys::BodySID.Read(), Count(PurchasedSkinName::Body), "BodySID");
  currentWings = WornIdOrDefault(SavedKeys::WingSID.Read(), Count(PurchasedSkinName::Wings), "WingSID");
  PurchasedSkinsUpdate();
}

void SkinsManager::Start() {
  LoadSkin(currentBody, PurchasedSkinName::Body);
  LoadSkin(currentWings, PurchasedSkinName::Wings);
}

void SkinsManager::OnDestroy() {
  // Cleared only by the instance it points to, so destroying one manager does not drop another
  // that woke later.
  if (skinsManager == this) skinsManager = nullptr;
}

int SkinsManager::Count(PurchasedSkinName kind) const {
  switch (kind) {
    case PurchasedSkinName::Body: return static_cast<int>(body.size());
    case PurchasedSkinName::Wings: return static_cast<int>(wings.size());
  }
  // Reached for any other kind; loops over such a kind then run zero times.
  return 0;
}

void SkinsManager::LoadSkin(int id, PurchasedSkinName kind) {
  if (!Valid(id, kind)) {
    // A bad id is logged but an unknown kind is passed over silently; either way the character
    // keeps its present look.
    if (kind == PurchasedSkinName::Body || kind == PurchasedSkinName::Wings)
      Log::Error("LoadSkin: no skin {} of kind {}", id, static_cast<int>(kind));
    return;
  }
  if (kind == PurchasedSkinName::Body) {
    // Hiding the whole list first leaves at most one body visible, whatever was active before.
    for (GameObject* b : body)
      if (b) b->SetActive(false);
    if (body[static_cast<size_t>(id)]) body[static_cast<size_t>(id)]->SetActive(true);
    currentBody = id;
  } else {
    for (Wing* w : wings)
      if (w) w->gameObject()->SetActive(false);
    if (Wing* w = wings[static_cast<size_t>(id)]) w->gameObject()->SetActive(true);
    currentWings = id;
  }
}

void SkinsManager::SaveBodyID(int id) {
  // A bad id is dropped, so the save keeps the last good one.
  if (!Valid(id, PurchasedSkinName::Body)) return;
  currentBody = id;
  SavedKeys::BodySID.Write(id);
}

void SkinsManager::SaveWingID(int id) {
  if (!Valid(id, PurchasedSkinName::Wings)) return;
  currentWings = id;
  SavedKeys::WingSID.Write(id);
}

int SkinsManager::GetValuePurchasedSkins(int id, PurchasedSkinName kind) const {
  switch (kind) {
    case PurchasedSkinName::Wings:
      if (id < 0 || id >= static_cast<int>(purchasedSkinsWings.size())) return 0;
      return purchasedSkinsWings[static_cast<size_t>(id)];
    case PurchasedSkinName::Body: {
      // Must come before the clamp below: with no flags, last would be -1 and the read would fall
      // outside the list.
      if (purchasedSkinsBody.empty()) {
        Log::Error("ERROR purchasedSkinsBody.Count = 0");
        return 0;
      }
      // Past the end reads the last skin; a negative id names none.
      if (id < 0) return 0;
      const int last = static_cast<int>(purchasedSkinsBody.size()) - 1;
      // With four flags, id 9 becomes 3 and reads the last one.
      return purchasedSkinsBody[static_cast<size_t>(std::min(id, last))];
    }
  }
  return 0;
}

void SkinsManager::SetValuePurchasedSkins(int id, int value, PurchasedSkinName kind) {
  std::vector<int>* flags = kind == PurchasedSkinName::Body    ? &purchasedSkinsBody
                            : kind == PurchasedSkinName::Wings ? &purchasedSkinsWings
                                                               : nullptr;
  if (!flags) return;
  // The flags never grow here, so Awake must have filled them first. The store is written only
  // after this check, and memory and save change together.
  if (id < 0 || id >= static_cast<int>(flags->size())) {
    Log::Error("SetValuePurchasedSkins: no skin {} of kind {}", id, static_cast<int>(kind));
    return;
  }
  (*flags)[static_cast<size_t>(id)] = value;
  const std::string key =
      kind == PurchasedSkinName::Body ? SavedKeys::PurchasedSkinsBody(id) : SavedKeys::PurchasedSkinsWings(id);
  PlayerPrefs::SetInt(key, value);
}

float SkinsManager::GetPercentSkins() const {
  int owned = 0;
  // Skin 0 of each kind is left out of both counts: the loops start at 1 and choices subtracts 2.
  // Ten bodies and eleven wings make 19 choices; owning 9 of them gives about 0.47.
  for (size_t i = 1; i < purchasedSkinsBody.size(); ++i) owned += purchasedSkinsBody[i] == 1 ? 1 : 0;
  for (size_t i = 1; i < purchasedSkinsWings.size(); ++i) owned += purchasedSkinsWings[i] == 1 ? 1 : 0;
  const int choices = static_cast<int>(body.size()) + static_cast<int>(wings.size()) - 2;
  // Prevents a division by zero when each list holds nothing beyond skin 0.
  if (choices <= 0) return 0.0f;
  return static_cast<float>(owned) / static_cast<float>(choices);
}

Wing* SkinsManager::GetCurrentWing() const {
  // The current id can be 0 even with no wings at all, since WornIdOrDefault falls back to 0.
  if (!Valid(currentWings, PurchasedSkinName::Wings)) return nullptr;
  return wings[static_cast<size_t>(currentWings)];
}

// Appends one flag per skin, so index and id match only if the lists start empty; a second call
// would add a second set behind the first.
void SkinsManager::PurchasedSkinsUpdate() {
  // Skins owned from the start read as owned whatever the store holds; their
  // flags are not written, so the save keeps only what the player unlocked.
  for (int id = 0; id < Count(PurchasedSkinName::Body); ++id)
    purchasedSkinsBody.push_back(Contains(ownedFromStartBody, id)
                                     ? 1
                                     : PlayerPrefs::GetInt(SavedKeys::PurchasedSkinsBody(id), SavedKeys::PurchasedSkinDefault(id)));
  for (int id = 0; id < Count(PurchasedSkinName::Wings); ++id)
    purchasedSkinsWings.push_back(Contains(ownedFromStartWings, id)
                                      ? 1
                                      : PlayerPrefs::GetInt(SavedKeys::PurchasedSkinsWings(id), SavedKeys::PurchasedSkinDefault(id)));
}
