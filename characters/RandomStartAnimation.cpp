/*
 * Waits a random time after each enabling, dropping any wait still pending, and then plays the
 * clip by its name.
 */
#include "characters/RandomStartAnimation.h"

#include <algorithm>

#include "engine/AnimationPlayer.h"
#include "engine/Random.h"

void RandomStartAnimation::OnEnable() {
  StopAllRoutines();
  StartRoutine(StartAfterDelay());
}

Routine RandomStartAnimation::StartAfterDelay() {
  const float lo = std::min(randomValue.x, randomValue.y), hi = std::max(randomValue.x, randomValue.y);
  co_await WaitForSeconds(Random::Range(lo, hi));
  if (anim && clip) anim->Play(clip->name);
}
