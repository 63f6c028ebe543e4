#pragma once
// The reward of a full new-skin box: a skin the player does not own yet, or
// money when none of the kind drawn is left. It is claimed by watching a
// rewarded video or given up ("NO, THANKS"); either way the next level loads.
// While shown it covers the screen, so no tap reaches the panel or the menu
// beneath it.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/GameTypes.h"
#include "render/RenderTexture.h"

class Button;
class GameObject;
class RawImage;
class Text;

class PanelNewSkin : public Component {
 public:
  // ---- Fields, in declaration order -------------------------------------
  GameObject* panelMoney = nullptr;
  /// "+" and the amount.
  Text* textMoney = nullptr;
  GameObject* panelSkin = nullptr;
  RawImage* skinImage = nullptr;
  /// One picture per skin id (the shop's skin pictures; empty in headless runs).
  std::vector<RenderTexturePtr> spritesSkinBody;
  std::vector<RenderTexturePtr> spritesSkinWing;
  bool onMoney = false;
  float currentMoney = 0.0f;
  int currentPurchasedSkinName = 0;
  int currentIDSkin = 0;

  // Beyond the declared fields.
  /// The panel's title: a new skin, or a money reward.
  Text* textTitle = nullptr;
  /// The skin's name under its picture, from the names by id.
  Text* textSkinName = nullptr;
  std::vector<std::string> namesBody, namesWing;
  /// The claim button, pressable only while a rewarded video can play, and
  /// the hint shown instead while none can.
  Button* claimButton = nullptr;
  GameObject* noVideoHint = nullptr;

  /// Takes the shop's skin pictures.
  void OnEnable() override;
  /// Follows whether a video can play now.
  void Update() override;

  /// The skin variant: skin `idSkin` of `kind`, with its picture when there is one.
  void LoadSkin(int idSkin, PurchasedSkinName kind);
  /// The money variant: "+" and `countMoney`.
  void LoadMoney(float countMoney);

 private:
  void FollowVideo();
  void TakePictures();
};

/// What a full box gives: a skin not owned yet, by an even draw between the
/// kinds, or money when the kind drawn has none left.
struct NewSkinReward {
  bool money = false;
  PurchasedSkinName kind = PurchasedSkinName::Body;
  int id = 0;
  float amount = 0;

  /// The eleven money prizes, drawn with equal chance.
  static const std::vector<float>& MoneyPrizes();
  /// The reward for the draw `r` in 0..1 (0.5 and above: body) and the pick
  /// `pick` in 0..1 among the ids not owned (or the money prizes).
  static NewSkinReward Draw(const std::vector<int>& bodiesNotOwned, const std::vector<int>& wingsNotOwned, float r,
                            float pick);
};
