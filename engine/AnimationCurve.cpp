#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { SortKeys(); }

void AnimationCurve::SortKeys() {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  // Two keys at one time would make a zero-length segment; the later one given wins.
  std::vector<Keyframe> unique;
  unique.reserve(keys_.size());
  for (const Keyframe& k : keys_) {
    if (!unique.empty() && unique.back().time == k.time)
      unique.back() = k;
    else
      unique.push_back(k);
  }
  keys_ = std::move(unique);
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  if (t1 == t0) return AnimationCurve({Keyframe{t0, value, 0, 0}});
  return AnimationCurve({Keyframe{t0, value, 0, 0}, Keyframe{t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t1 == t0) return AnimationCurve({Keyframe{t0, v1, 0, 0}});
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Smooth(std::vector<Keyframe> points) {
  AnimationCurve c(std::move(points));
  c.SmoothTangents();
  return c;
}

void AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time)
    *it = key;
  else
    keys_.insert(it, key);
}

void AnimationCurve::SmoothTangents() {
  // Monotone cubic tangents (weighted harmonic mean of the neighbouring
  // slopes): a tuned curve rises and falls only where its keys do, so a force
  // curve that tops out at 1 never gives 1.05 between keys.
  const size_t n = keys_.size();
  if (n < 2) {
    for (Keyframe& k : keys_) k.inTangent = k.outTangent = 0;
    return;
  }
  std::vector<float> secant(n - 1);
  for (size_t i = 0; i + 1 < n; ++i)
    secant[i] = (keys_[i + 1].value - keys_[i].value) / (keys_[i + 1].time - keys_[i].time);
  for (size_t i = 0; i < n; ++i) {
    float m;
    if (i == 0) {
      m = secant[0];
    } else if (i == n - 1) {
      m = secant[n - 2];
    } else {
      const float d0 = secant[i - 1], d1 = secant[i];
      if (d0 * d1 <= 0) {
        m = 0;  // a peak, a valley or a flat stretch
      } else {
        const float h0 = keys_[i].time - keys_[i - 1].time, h1 = keys_[i + 1].time - keys_[i].time;
        m = 3 * (h0 + h1) / ((2 * h1 + h0) / d0 + (h1 + 2 * h0) / d1);
      }
    }
    keys_[i].inTangent = keys_[i].outTangent = m;
  }
}

float AnimationCurve::Evaluate(float t) const {
  const size_t n = keys_.size();
  if (n == 0) return 0;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  if (!(t > first.time)) return first.value;  // also catches NaN
  if (t >= last.time) return last.value;
  // First key after t; its predecessor starts the segment (times are distinct, so dt > 0).
  const auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                                   [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float dt = k1.time - k0.time;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}
