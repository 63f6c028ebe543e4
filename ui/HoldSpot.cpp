#include "ui/HoldSpot.h"

void HoldSpot::OnPointerDown(const PointerEvent&) {
  if (held_) End();  // a press we never saw end
  held_ = true;
  onPress.Invoke();
}

void HoldSpot::End() {
  if (!held_) return;
  held_ = false;
  onRelease.Invoke();
}
