/*
 * Sends taps and code clicks through one check before handlers run.
 */
#include "ui/Button.h"

void Button::OnPointerClick(const PointerEvent&) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}
