#pragma once
// Which body and which wings one character wears, and which skins the player
// owns. Each skin is an object under the character (the body objects and the
// `Wing` objects, by id); wearing one shows it and hides the others of its
// kind. Two live in a scene: the world manager on the flying character, which
// holds the owned flags, and the shop manager on the shop's preview character.
//
// Saved: "BodySID" and "WingSID" (worn ids), "purchasedSkinsBody<id>" and
// "purchasedSkinsWings<id>" (owned flags, 1 = owned).
#include <vector>

#include "engine/Component.h"
#include "game/GameTypes.h"

class GameObject;
class Wing;

class SkinsManager : public Component {
 public:
  // ---- Fields, in declaration order -------------------------------------
  /// The manager created last (no operation reads it).
  static inline SkinsManager* skinsManager = nullptr;
  /// Id of the worn body skin.
  int currentBody = 0;
  /// One object per body skin id (wired by the builder).
  std::vector<GameObject*> body;
  /// Id of the worn wing skin.
  int currentWings = 0;
  /// One wing component per wing skin id (wired by the builder).
  std::vector<Wing*> wings;
  /// Owned flag per id (1 owned, 0 not), as long as the lists above once loaded.
  std::vector<int> purchasedSkinsBody;
  std::vector<int> purchasedSkinsWings;

  // Beyond the declared fields: the skins owned from the start whatever is
  // saved (the builder adds the ids whose shop button is of kind Included).
  std::vector<int> ownedFromStartBody{0, 5, 6, 11, 12};
  std::vector<int> ownedFromStartWings{0, 1, 2, 3, 5};

  // ---- Engine callbacks ---------------------------------------------------
  /// Reads the worn ids (an id outside its list wears skin 0) and the owned flags.
  void Awake() override;
  /// Dresses the character in the worn body and wings.
  void Start() override;
  void OnDestroy() override;

  // ---- Operations ---------------------------------------------------------
  /// Wears skin `id` of `kind` (shows it, hides the others); not saved. An id
  /// outside the list changes nothing.
  void LoadSkin(int id, PurchasedSkinName kind);
  /// Remembers `id` as the worn body and saves it; what is shown is unchanged.
  void SaveBodyID(int id);
  void SaveWingID(int id);
  /// Owned flag of a skin. A body id past the end reads the last body skin;
  /// any other id outside its list, or another kind, reads 0.
  int GetValuePurchasedSkins(int id, PurchasedSkinName kind) const;
  /// Sets and saves an owned flag; ids outside the list and other kinds are ignored.
  void SetValuePurchasedSkins(int id, int value, PurchasedSkinName kind);
  /// Share 0..1 of the non-default skins (ids 1 and up of both kinds) owned;
  /// 0 when there are none.
  float GetPercentSkins() const;
  /// The worn wing, or null without wings.
  Wing* GetCurrentWing() const;
  /// Appends the saved owned flags of every skin to the flag lists (once, at creation).
  void PurchasedSkinsUpdate();

  /// Number of skins of a kind (0 for any other value).
  int Count(PurchasedSkinName kind) const;
  /// True when `id` names a skin of `kind`.
  bool Valid(int id, PurchasedSkinName kind) const { return id >= 0 && id < Count(kind); }
};
