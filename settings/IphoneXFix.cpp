/*
 * Checks the screen's shape once, on waking, so later size changes move nothing here.
 */
#include "settings/IphoneXFix.h"

#include "engine/Input.h"
#include "settings/ScreenMargins.h"

bool IphoneXFix::IsTallScreen(int width, int height) {
  // A width of 0 is refused before the division.
  return width > 0 && static_cast<float>(height) / static_cast<float>(width) > 2.0f;
}

void IphoneXFix::Awake() {
  if (IsTallScreen(Screen::width, Screen::height)) ApplyScreenMargins(uiMargins, marginTop, marginBottom);
}
