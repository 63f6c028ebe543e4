#pragma once
// A pressable button: press and release on it while it is interactable runs
// every `onClick` handler in order. Its look comes from the Image on the same
// object (rounded, filled, darker lower edge) and its children (label, icon).
#include "ui/Selectable.h"
#include "ui/UiEvent.h"

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  void OnPointerClick(const PointerEvent& e) override;
  /// Clicks from code, as a tap would (ignored while not interactable).
  void Press();
};
