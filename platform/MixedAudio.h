#pragma once
// The audio facility on the mixer: the switches become the mix's overall
// loudness. Heard through a device (SdlAudio) or rendered by the caller
// (a headless run writing a WAV file, tests, the benchmark).
#include "platform/Audio.h"
#include "platform/Mixer.h"

class MixedAudio : public Audio {
 public:
  /// Loudness of the mix while an ad overlay is up.
  static constexpr float kDuckedGain = 0.25f;

  MixedAudio() : mixer_(SoundBank::Shared()) {}
  void SetEnabled(bool on) override;
  bool IsEnabled() const override { return enabled_; }
  void Play(SoundEffect effect, float pitch, float gain) override;
  void SetWind(float loudness, float pitch) override;
  void SetDucked(bool ducked) override;
  void SetSuspended(bool suspended) override;
  /// The next `count` samples of the mix (SoundBank::kRate a second).
  void Render(float* out, int count);
  /// Effects still sounding.
  int ActiveVoices() const { return mixer_.ActiveVoices(); }

 protected:
  // The device's thread renders while the game changes the mix: a backend
  // with such a thread locks it out around every change.
  virtual void Lock() {}
  virtual void Unlock() {}

 private:
  bool Audible() const { return enabled_ && !suspended_; }
  void ApplyGain();
  Mixer mixer_;
  bool enabled_ = true, ducked_ = false, suspended_ = false;
};
