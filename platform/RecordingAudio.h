/*
 * Appends each played effect to a log while sound is enabled and not suspended, so tests can
 * assert on what passed both gates; ducking is stored but blocks nothing.
 */
#pragma once
// Audio for tests: remembers every effect that would have been heard, and
// the wind last asked for.
#include <vector>

#include "platform/Audio.h"

class RecordingAudio : public Audio {
 public:
  struct Played {
    SoundEffect effect;
    float pitch;
  };
  void SetEnabled(bool on) override { enabled_ = on; }
  bool IsEnabled() const override { return enabled_; }
  void Play(SoundEffect effect, float pitch, float) override {
    if (enabled_ && !suspended_) played_.push_back({effect, pitch});
  }
  void SetWind(float loudness, float pitch) override {
    // The gate applies at the time of the call: disabling or suspending later leaves the last
    // loudness standing until SetWind runs again.
    windLoudness_ = enabled_ && !suspended_ ? loudness : 0.0f;
    windPitch_ = pitch;
  }
  void SetDucked(bool ducked) override { ducked_ = ducked; }
  void SetSuspended(bool suspended) override { suspended_ = suspended; }

  const std::vector<Played>& played() const { return played_; }
  int Count(SoundEffect effect) const;
  // Empties the log only; the switches and wind values carry over.
  void Clear() { played_.clear(); }
  float windLoudness() const { return windLoudness_; }
  float windPitch() const { return windPitch_; }
  bool ducked() const { return ducked_; }
  bool suspended() const { return suspended_; }

 private:
  bool enabled_ = true, ducked_ = false, suspended_ = false;
  float windLoudness_ = 0, windPitch_ = 1;
  std::vector<Played> played_;
};
