/*
 * Polls RewardedVideo::IsAvailable during play and shows or hides the hole to match. Start must
 * have found the body first, since Update does nothing without childParent; FollowBody then keeps
 * the ground cover opposite to the body.
 */
#include "targets/HoleInterstitial.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "render/TextLabel.h"
#include "targets/LightFlash.h"
#include "platform/RewardedVideo.h"
#include "targets/TargetRules.h"

void HoleInterstitial::LoadHole() {
  if (numberLabel) numberLabel->text = "X" + std::to_string(numberHole);
}

Routine HoleInterstitial::MaterialLight() { return LightFlash(lightObject, &lightMaterialCurve); }

void HoleInterstitial::Start() {
  Transform* t = transform();
  // The children are found by position, so their order in the scene matters.
  childParent = t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
  childParentUI = t->childCount() > 1 ? t->GetChild(1)->gameObject() : nullptr;
  LoadHole();
  FollowBody();
}

void HoleInterstitial::FollowBody() {
  if (groundCover && childParent) groundCover->SetActive(!childParent->activeSelf());
}

void HoleInterstitial::Update() {
  if (!TargetRules::InGame() || !onLoadVideoUpdate || !childParent) return;
  const bool available = RewardedVideo::IsAvailable();
  const bool shown = childParent->activeSelf();
  if (available == shown) return;
  // The children are switched rather than this object, so the polling goes on while the hole is
  // hidden.
  childParent->SetActive(available);
  if (childParentUI) childParentUI->SetActive(available);
  FollowBody();
}
