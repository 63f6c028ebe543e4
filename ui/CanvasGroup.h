#pragma once
// Fades and locks a whole branch of an interface tree: `alpha` multiplies
// the opacity of everything below, `interactable` false makes the buttons
// below ignore the pointer (and dims them), `blocksRaycasts` false lets taps
// pass through the branch to what lies under it.
#include "engine/Component.h"

class RectTransform;

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;  ///< 0..1
  bool interactable = true;
  bool blocksRaycasts = true;

  void OnEnable() override;
  void OnDisable() override;

 private:
  RectTransform* rt_ = nullptr;
};
