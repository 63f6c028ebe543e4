#pragma once
// Every sound effect as mono float samples, synthesised in code once (there
// are no recorded assets), plus a seamless loop of wind noise.
#include <array>
#include <future>
#include <vector>

#include "platform/SoundEffect.h"

class SoundBank {
 public:
  static constexpr int kRate = 44100;  ///< samples per second of every clip

  /// Synthesises everything (a few milliseconds; done once per process).
  SoundBank();
  /// The one bank of the process. Its sounds are synthesised on a thread of
  /// their own from the first call, while the game starts up; reading one
  /// before they are done waits for them.
  static const SoundBank& Shared();

  const std::vector<float>& Clip(SoundEffect e) const {
    Wait();
    return clips_[static_cast<int>(e)];
  }
  const std::vector<float>& WindLoop() const {
    Wait();
    return wind_;
  }

 private:
  struct OnAThread {};
  explicit SoundBank(OnAThread);
  void Synthesise();
  void Wait() const {
    if (pending_.valid()) pending_.wait();
  }
  std::array<std::vector<float>, kSoundEffectCount> clips_;
  std::vector<float> wind_;
  std::shared_future<void> pending_;
};
