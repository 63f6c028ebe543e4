#pragma once
// Mixes the playing effects and the wind into mono float samples. Fixed room
// for voices (no allocation while playing): a new effect past that takes the
// place of the voice nearest its end; the same effect again while it has
// only just started is not stacked on itself. Gains glide over a few milliseconds so
// no switch, duck or wind change clicks.
#include <array>
#include <cstdint>

#include "platform/SoundBank.h"

class Mixer {
 public:
  static constexpr int kVoices = 16;
  explicit Mixer(const SoundBank& bank) : bank_(bank) {}

  void Play(SoundEffect effect, float pitch, float gain);
  void SetWind(float loudness, float pitch);
  /// Overall loudness the mix glides to (0 = silent).
  void SetMasterGain(float gain) { masterTarget_ = gain; }
  /// Writes `count` samples, each within -1..1.
  void Render(float* out, int count);
  /// Effects still sounding (tests, the benchmark).
  int ActiveVoices() const;
  /// Drops every voice at once.
  void StopAll();

 private:
  struct Voice {
    const float* data = nullptr;
    int length = 0;
    double position = 0;
    double rate = 1;
    float gain = 0;
  };
  const SoundBank& bank_;
  std::array<Voice, kVoices> voices_{};
  double windPosition_ = 0;
  float windGain_ = 0, windTarget_ = 0;
  float windRate_ = 1, windRateTarget_ = 1;
  float master_ = 1, masterTarget_ = 1;
};
