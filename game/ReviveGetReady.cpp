/*
 * Derives the caption from the flight controller's remaining time each frame, so the count has no
 * timer of its own. The last figure shown is kept, and the text, clip, haptic and sound run only
 * on the frame where it changes.
 */
#include "game/ReviveGetReady.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "flight/ControllerFly.h"
#include "game/UIAnimation.h"
#include "game/WorldGeneration.h"
#include "platform/Audio.h"
#include "platform/Haptics.h"
#include "platform/Services.h"
#include "ui/Text.h"

int ReviveGetReady::CountFor(float left, float total) {
  if (total <= 0.0f) return 1;
  // With 3 seconds in all, 2.0 left gives 2 and 2.1 gives 3; the tiny subtraction stops a rounding
  // error just above 2 from showing 3.
  return std::clamp(static_cast<int>(std::ceil(left / total * 3.0f - 1e-4f)), 1, 3);
}

void ReviveGetReady::Update() {
  const ControllerFly* cf = ControllerFly::controller;
  const float left = cf ? cf->reviveGetReadyLeft() : 0.0f;
  const bool want = left > 0.0f && WorldGeneration::instance && WorldGeneration::instance->state == GameState::Game;
  if (content && content->activeSelf() != want) content->SetActive(want);
  if (!want) {
    // CountFor never returns 0, so the first figure of the next count is announced again.
    shown_ = 0;
    return;
  }
  const int n = CountFor(left, cf->reviveGetReadySeconds);
  if (n == shown_) return;
  shown_ = n;
  static const char* const kFigures[] = {"", "1", "2", "3"};
  if (count) count->text = kFigures[n];
  if (tick) tick->Play("Tick");
  // Each figure is a counted moment: felt and heard, a little higher towards the go.
  Services::haptics().Play(HapticKind::LightImpact);
  Services::audio().Play(SoundEffect::CountTick, 1.0f + 0.15f * static_cast<float>(3 - n));
}
