/*
 * Restores the button's two flags from the saved key, leaving them alone for values other than 0
 * and 1, and saves each later change.
 */
#include "devtools/EnableDevButton.h"

#include "engine/Log.h"
#include "game/SavedKeys.h"

void EnableDevButton::OnEnable() {
  const int saved = SavedKeys::EnableDevButton.Read();
  if (saved == 0) visualDevButton = toggle = true;
  else if (saved == 1) visualDevButton = toggle = false;
}

void EnableDevButton::EnableDevMenu(bool enable) {
  SavedKeys::EnableDevButton.Write(enable ? 0 : 1);
  visualDevButton = enable;
  toggle = enable;
  Log::Error("Toggle = {}", toggle ? "True" : "False");
}
