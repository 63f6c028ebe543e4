/*
 * Each enabling replaces the pending wait through the stored handle, so quick re-showing does not
 * stack up plays.
 */
#include "targets/HoleOpenClose.h"

#include "engine/Random.h"
#include "targets/HoleClip.h"

void HoleOpenClose::OnEnable() {
  if (wait_) StopRoutine(wait_);
  wait_ = StartRoutine(DelayShow());
}

Routine HoleOpenClose::DelayShow() {
  co_await WaitForSeconds(Random::Range(randomValue.x, randomValue.y));
  if (animationHole) animationHole->Play("HoleOpen_Close");
}
