/*
 * Builds a clip's channels and turns play time into joint offsets. Keys() and Cycle() append a
 * channel and return the clip, so calls can be chained. For playback, LocalTime() maps elapsed
 * seconds to clip time, and Apply() samples one channel there and folds it into a joint's offset.
 */
#include "engine/AnimationClip.h"

#include <cmath>

AnimationClip& AnimationClip::Keys(const std::string& joint, ClipProperty p, std::vector<Keyframe> points) {
  ClipChannel c;
  c.joint = joint;
  c.property = p;
  c.curve = AnimationCurve::Smooth(std::move(points));
  channels.push_back(std::move(c));
  return *this;
}

AnimationClip& AnimationClip::Cycle(const std::string& joint, ClipProperty p, float amplitude, float phase,
                                    float offset, float cycles) {
  ClipChannel c;
  c.joint = joint;
  c.property = p;
  c.cycle = true;
  c.amplitude = amplitude;
  c.phase = phase;
  c.offset = offset;
  c.cycles = cycles;
  channels.push_back(std::move(c));
  return *this;
}

float AnimationClip::LocalTime(float elapsed) const {
  const float len = length > 0 ? length : 1.0f;
  // Written as a negation so that NaN, like zero and negative times, gives 0.
  if (!(elapsed > 0)) return 0;
  if (!loop) return elapsed < len ? elapsed : len;
  return std::fmod(elapsed, len);
}

float AnimationClip::Sample(const ClipChannel& c, float t) const {
  if (!c.cycle) return c.curve.Evaluate(t);
  const float len = length > 0 ? length : 1.0f;
  // With length 2, one cycle and phase 0, t = 0.5 is a quarter turn and gives offset + amplitude.
  return c.offset + c.amplitude * std::sin(6.2831853f * (c.cycles * t / len + c.phase));
}

// Contributions accumulate, so `out` must start from zeros and scale 1.
void AnimationClip::Apply(const ClipChannel& c, float t, JointOffset& out) const {
  const float v = Sample(c, t);
  switch (c.property) {
    case ClipProperty::RotX: out.euler.x += v; break;
    case ClipProperty::RotY: out.euler.y += v; break;
    case ClipProperty::RotZ: out.euler.z += v; break;
    case ClipProperty::PosX: out.position.x += v; break;
    case ClipProperty::PosY: out.position.y += v; break;
    case ClipProperty::PosZ: out.position.z += v; break;
    case ClipProperty::ScaleX: out.scale.x *= v; break;
    case ClipProperty::ScaleY: out.scale.y *= v; break;
    case ClipProperty::ScaleZ: out.scale.z *= v; break;
  }
}
