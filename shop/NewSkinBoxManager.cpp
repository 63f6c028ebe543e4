/*
 * Shows a fill level at once or moves towards it frame by frame in a routine. Both calls stop a
 * running fill first, so two never write the bar together. The routine keeps currentPercent up to
 * date, so a new fill goes on from the level on screen.
 */
#include "shop/NewSkinBoxManager.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "platform/Haptics.h"
#include "platform/Services.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "platform/Audio.h"

// Cutting instead of rounding keeps 0.999 at "99%".
std::string NewSkinBoxManager::PercentText(float value) { return std::to_string(static_cast<int>(value * 100.0f)) + "%"; }

void NewSkinBoxManager::Show(float value, bool done) {
  if (slider) slider->SetValueWithoutNotify(value);
  if (textPercent) textPercent->text = PercentText(value);
  if (imageDone) imageDone->SetActive(done);
}

void NewSkinBoxManager::SetPercentStart(float value) {
  if (filling_) StopRoutine(fill_);
  filling_ = false;
  currentPercent = value;
  Show(value, value >= 1.0f);
}

void NewSkinBoxManager::SetPercent(float value, float delay) {
  if (filling_) StopRoutine(fill_);
  fill_ = StartRoutine(Fill(value, delay));
}

Routine NewSkinBoxManager::Fill(float value, float delay) {
  filling_ = true;
  const float start = currentPercent;
  if (delay > 0) co_await WaitForSeconds(delay);
  float elapsed = 0.0f, sinceTick = 0.0f;
  while (elapsed <= 1.0f) {
    elapsed += Time::deltaTime;
    // The cap stops a long last frame from overshooting. From 0.2 to 0.6, half a second in shows
    // 0.4.
    currentPercent = start + (value - start) * std::min(elapsed, 1.0f);
    sinceTick += Time::deltaTime;
    if (sinceTick >= 0.15f) {
      Services::haptics().Play(HapticKind::LightImpact);
      Services::audio().Play(SoundEffect::CountTick, 1.0f + std::min(elapsed, 1.0f));
      // Starts again from 0 and drops the excess, so frames of 0.1 s tick every 0.2 s.
      sinceTick = 0.0f;
    }
    Show(currentPercent, currentPercent >= 1.0f);
    co_await NextFrame();
  }
  currentPercent = value;
  Show(value, value >= 1.0f);
  filling_ = false;
}
