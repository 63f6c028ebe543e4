/*
 * Play rewinds the clock, and Update then advances it and writes the local scale until the clip's
 * length is reached.
 */
#include "targets/HoleClip.h"

#include "engine/Time.h"
#include "engine/Transform.h"

bool HoleClip::Play(const std::string& name) {
  if (name != clipName) return false;
  playing_ = true;
  t_ = 0;
  ++plays;
  return true;
}

void HoleClip::Update() {
  if (!playing_) return;
  t_ += Time::deltaTime;
  // Held at the end: with length 1, a t_ of 1.02 samples the curves at 1.
  const float t = t_ < length ? t_ : length;
  const float w = widthCurve.empty() ? 1.0f : widthCurve.Evaluate(t);
  const float h = depthCurve.empty() ? 1.0f : depthCurve.Evaluate(t);
  transform()->SetLocalScale(Vector3(restScale.x * w, restScale.y * h, restScale.z * w));
  if (t_ >= length) playing_ = false;
}
