#pragma once
// Every sound effect as mono float samples, synthesised in code once (there
// are no recorded assets), plus a seamless loop of wind noise.
#include <array>
#include <vector>

#include "platform/SoundEffect.h"

class SoundBank {
 public:
  static constexpr int kRate = 44100;  ///< samples per second of every clip

  /// Synthesises everything (a few milliseconds; done once per process).
  SoundBank();
  /// The one bank of the process, made on first use.
  static const SoundBank& Shared();

  const std::vector<float>& Clip(SoundEffect e) const { return clips_[static_cast<int>(e)]; }
  const std::vector<float>& WindLoop() const { return wind_; }

 private:
  std::array<std::vector<float>, kSoundEffectCount> clips_;
  std::vector<float> wind_;
};
