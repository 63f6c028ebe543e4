/*
 * Builds the clips by summing tones and filtered noise into float buffers, with pitch, cutoff and
 * loudness worked out sample by sample. The Add helpers lengthen a buffer when needed and add to
 * what it holds, so several calls on one clip layer in time. The constructor fades the clips'
 * tails after their last layer, then makes the wind loop separately. Shared hands out one const
 * bank.
 */
#include "platform/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kRate = static_cast<float>(SoundBank::kRate);

int Samples(float seconds) { return static_cast<int>(seconds * kRate); }

// A repeatable noise source: the same sounds on every start.
struct Noise {
  // The state must never be zero: the xorshift steps would stay there and Next would give -1 for
  // good.
  uint32_t state = 0x9e3779b9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Attack then exponential decay; `decay` is the time to fall to about a third.
float Envelope(float t, float attack, float decay) {
  if (t < attack) return t / attack;
  // With attack 0.01 and decay 0.05, t = 0.06 gives exp(-1), about 0.37.
  return std::exp(-(t - attack) / decay);
}

/// Adds a tone gliding from `f0` to `f1` Hz, with `harmonics` odd overtones for brightness.
void AddTone(std::vector<float>& out, float start, float length, float f0, float f1, float gain, float attack,
             float decay, int harmonics = 1) {
  const int first = Samples(start);
  const int n = Samples(length);
  // Grows only, so a shorter layer never cuts off a longer one already there.
  if (static_cast<int>(out.size()) < first + n) out.resize(static_cast<size_t>(first + n), 0.0f);
  float phase = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float f = f0 + (f1 - f0) * (t / length);
    // Phase is summed step by step because the frequency changes; taking it as f * t would make
    // the glide overshoot f1.
    phase += kTwoPi * f / kRate;
    float v = 0;
    for (int h = 0; h < harmonics; ++h) v += std::sin(phase * static_cast<float>(2 * h + 1)) / static_cast<float>(2 * h + 1);
    out[static_cast<size_t>(first + i)] += v * gain * Envelope(t, attack, decay);
  }
}

/// Adds noise through a low-pass whose cutoff moves from `c0` to `c1` Hz over the length.
void AddNoise(std::vector<float>& out, float start, float length, float c0, float c1, float gain, float attack,
              float decay, uint32_t seed) {
  const int first = Samples(start);
  const int n = Samples(length);
  if (static_cast<int>(out.size()) < first + n) out.resize(static_cast<size_t>(first + n), 0.0f);
  Noise noise{seed};
  float low = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float cutoff = c0 + (c1 - c0) * (t / length);
    // One-pole smoothing factor: a 500 Hz cutoff gives 1 - exp(-0.0712), about 0.069, so the
    // output moves some 7% of the way to each new noise value.
    const float a = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
    low += a * (noise.Next() - low);
    out[static_cast<size_t>(first + i)] += low * gain * Envelope(t, attack, decay);
  }
}

/// A short arpeggio of notes (Hz), `step` seconds apart.
void AddArpeggio(std::vector<float>& out, float start, float step, std::initializer_list<float> notes, float gain,
                 float decay, int harmonics) {
  float t = start;
  for (float f : notes) {
    // Four decays bring a note down to about 2%. Notes outlast the step and overlap: for Coin, 0.2
    // s notes start 0.05 s apart.
    AddTone(out, t, decay * 4.0f, f, f, gain, 0.004f, decay, harmonics);
    t += step;
  }
}

// Fades the last few milliseconds so no clip ends on a click.
void FadeTail(std::vector<float>& clip) {
  const size_t fade = std::min<size_t>(clip.size(), static_cast<size_t>(Samples(0.01f)));
  // i = 0 is the last sample, which becomes exactly 0; a clip shorter than the fade is ramped
  // whole.
  for (size_t i = 0; i < fade; ++i) clip[clip.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

}  // namespace

SoundBank::SoundBank() {
  auto clip = [this](SoundEffect e) -> std::vector<float>& { return clips_[static_cast<int>(e)]; };
  AddTone(clip(SoundEffect::PowerTick), 0, 0.04f, 1800, 1800, 0.25f, 0.001f, 0.008f);
  AddNoise(clip(SoundEffect::LaunchWhoosh), 0, 0.6f, 400, 3500, 0.9f, 0.08f, 0.18f, 11);
  AddTone(clip(SoundEffect::LaunchWhoosh), 0, 0.35f, 180, 90, 0.35f, 0.01f, 0.12f);
  AddNoise(clip(SoundEffect::WingsOpen), 0, 0.18f, 800, 2500, 0.5f, 0.01f, 0.05f, 23);
  AddNoise(clip(SoundEffect::WingsClose), 0, 0.14f, 2000, 600, 0.4f, 0.005f, 0.04f, 29);
  AddTone(clip(SoundEffect::CountTick), 0, 0.06f, 1320, 1320, 0.22f, 0.001f, 0.015f, 2);
  AddArpeggio(clip(SoundEffect::Coin), 0, 0.05f, {1568, 2093}, 0.3f, 0.05f, 2);
  AddTone(clip(SoundEffect::HoleFlash), 0, 0.35f, 880, 1760, 0.3f, 0.005f, 0.1f, 2);
  AddTone(clip(SoundEffect::LandingThump), 0, 0.3f, 120, 45, 0.55f, 0.002f, 0.07f);
  AddNoise(clip(SoundEffect::LandingThump), 0, 0.12f, 600, 150, 0.3f, 0.001f, 0.03f, 31);
  AddArpeggio(clip(SoundEffect::Fanfare), 0, 0.11f, {523, 659, 784, 1047}, 0.3f, 0.12f, 3);
  // Starts at 4 * 0.11 s, one step after the arpeggio's last note begins.
  AddTone(clip(SoundEffect::Fanfare), 0.44f, 0.7f, 1047, 1047, 0.15f, 0.01f, 0.25f, 2);
  AddArpeggio(clip(SoundEffect::LossSting), 0, 0.16f, {392, 370, 349}, 0.3f, 0.1f, 3);
  AddTone(clip(SoundEffect::LossSting), 0.48f, 0.7f, 330, 300, 0.3f, 0.01f, 0.25f, 3);
  AddTone(clip(SoundEffect::ButtonTap), 0, 0.05f, 900, 600, 0.3f, 0.001f, 0.012f);
  AddArpeggio(clip(SoundEffect::PurchaseChime), 0, 0.07f, {1319, 1760, 2637}, 0.25f, 0.08f, 2);
  AddArpeggio(clip(SoundEffect::SkinReveal), 0, 0.09f, {659, 831, 988, 1319, 1661}, 0.25f, 0.1f, 2);
  AddNoise(clip(SoundEffect::SkinReveal), 0, 0.8f, 3000, 8000, 0.08f, 0.3f, 0.3f, 37);
  for (auto& c : clips_) FadeTail(c);

  // Wind: two seconds of soft noise whose ends are cross-faded, so it loops unheard.
  const int loop = Samples(2.0f), overlap = Samples(0.25f);
  std::vector<float> raw;
  // 2.25 s is the loop plus the overlap, 88200 + 11025 samples, which the blend below reads to the
  // end. The huge decay keeps the level flat.
  AddNoise(raw, 0, 2.25f, 500, 500, 1.0f, 0.0001f, 1.0e9f, 41);
  wind_.assign(raw.begin(), raw.begin() + loop);
  for (int i = 0; i < overlap; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(overlap);
    // Sample 0 becomes raw[88200], the natural successor of the loop's last sample raw[88199]; the
    // weight then slides back to the start of raw.
    wind_[static_cast<size_t>(i)] = wind_[static_cast<size_t>(i)] * w + raw[static_cast<size_t>(loop + i)] * (1.0f - w);
  }
}

const SoundBank& SoundBank::Shared() {
  static const SoundBank bank;
  return bank;
}
