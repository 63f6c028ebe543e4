/*
 * Flips a flag on a click and shows it by enabling the graphic. The graphic is updated before
 * listeners run, so they see the new state.
 */
#include "ui/Toggle.h"

#include "ui/Graphic.h"

void Toggle::SetIsOn(bool on) {
  const bool changed = on != isOn_;
  isOn_ = on;
  UpdateVisuals();
  if (changed) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  UpdateVisuals();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::UpdateVisuals() {
  if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}
