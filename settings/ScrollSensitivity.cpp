/*
 * Sets how the assigned scroll view moves, once, in Awake; without one nothing happens.
 */
#include "settings/ScrollSensitivity.h"

#include "ui/ScrollRect.h"

void ScrollSensitivity::Awake() {
  if (!scrollRect) return;
  scrollRect->scrollSensitivity = 0.5f;
  scrollRect->elasticity = 0.05f;
  scrollRect->decelerationRate = 0.2f;
}
