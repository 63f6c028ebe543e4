/*
 * Runs the offer's countdown as a routine that advances once per frame.
 */
#include "game/ReviveButtonTimer.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/Image.h"

void ReviveButtonTimer::OnEnable() {
  // Showing the button again neither restarts the clock nor starts a second one.
  if (started_) return;
  started_ = true;
  StartRoutine(Timer());
}

Routine ReviveButtonTimer::Timer() {
  float elapsed = 0.0f;
  while (elapsed <= secondRevive) {
    elapsed += Time::unscaledDeltaTime;
    if (filledImage) filledImage->fillAmount = secondRevive > 0 ? elapsed / secondRevive : 1.0f;
    co_await NextFrame();
  }
  // The last step can overshoot the duration, so the fill ends at exactly 1.
  if (filledImage) filledImage->fillAmount = 1.0f;
  if (Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
}
