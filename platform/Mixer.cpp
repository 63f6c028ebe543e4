#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>

namespace {
// Share of the way to its target a gain moves per sample: about 5 ms to settle.
constexpr float kGlide = 1.0f / 220.0f;
// 40 ms of samples.
constexpr double kRetriggerSamples = SoundBank::kRate * 0.04;

float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

// Several loud effects at once stay inside the output's range.
float Limit(float v) { return Clamp(v, -1.0f, 1.0f); }
}  // namespace

void Mixer::Play(SoundEffect effect, float pitch, float gain) {
  const std::vector<float>& clip = bank_.Clip(effect);
  if (clip.empty() || !(gain > 0.0f)) return;
  // The same effect again within a few milliseconds (a burst of contacts)
  // is heard once: stacked copies would only clip.
  for (Voice& v : voices_) {
    if (v.data == clip.data() && v.position < kRetriggerSamples) {
      v.gain = std::max(v.gain, Clamp(gain, 0.0f, 1.0f));
      return;
    }
  }
  // A free voice, or else the one with the least left to play.
  Voice* slot = &voices_[0];
  double leastLeft = 1e30;
  for (Voice& v : voices_) {
    if (!v.data) {
      slot = &v;
      break;
    }
    const double left = (v.length - v.position) / v.rate;
    if (left < leastLeft) {
      leastLeft = left;
      slot = &v;
    }
  }
  slot->data = clip.data();
  slot->length = static_cast<int>(clip.size());
  slot->position = 0;
  slot->rate = Clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.25f, 4.0f);
  slot->gain = Clamp(gain, 0.0f, 1.0f);
}

void Mixer::SetWind(float loudness, float pitch) {
  windTarget_ = std::isfinite(loudness) ? Clamp(loudness, 0.0f, 1.0f) : 0.0f;
  windRateTarget_ = std::isfinite(pitch) ? Clamp(pitch, 0.25f, 4.0f) : 1.0f;
}

void Mixer::StopAll() {
  for (Voice& v : voices_) v.data = nullptr;
  windGain_ = windTarget_ = 0;
}

int Mixer::ActiveVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.data; }));
}

void Mixer::Render(float* out, int count) {
  std::fill(out, out + count, 0.0f);
  for (Voice& v : voices_) {
    if (!v.data) continue;
    for (int i = 0; i < count; ++i) {
      const int at = static_cast<int>(v.position);
      if (at + 1 >= v.length) {
        v.data = nullptr;
        break;
      }
      const float frac = static_cast<float>(v.position - at);
      out[i] += (v.data[at] + (v.data[at + 1] - v.data[at]) * frac) * v.gain;
      v.position += v.rate;
    }
  }
  const std::vector<float>& wind = bank_.WindLoop();
  const double windLength = static_cast<double>(wind.size());
  for (int i = 0; i < count; ++i) {
    windGain_ += (windTarget_ - windGain_) * kGlide;
    windRate_ += (windRateTarget_ - windRate_) * kGlide;
    master_ += (masterTarget_ - master_) * kGlide;
    if (windGain_ > 1e-4f) {
      const int at = static_cast<int>(windPosition_);
      const int next = at + 1 < static_cast<int>(wind.size()) ? at + 1 : 0;
      const float frac = static_cast<float>(windPosition_ - at);
      out[i] += (wind[static_cast<size_t>(at)] + (wind[static_cast<size_t>(next)] - wind[static_cast<size_t>(at)]) * frac) *
                windGain_ * 0.6f;
      windPosition_ += windRate_;
      if (windPosition_ >= windLength) windPosition_ -= windLength;
    }
    out[i] = Limit(out[i] * master_);
  }
}
