#pragma once
// The audio facility: one-shot effects, the glide wind, and the switches the
// game uses (the player's sound switch, ducking under an ad, silence while the
// game is not in front). Requests made while switched off or silenced are
// dropped, never queued for later.
#include "platform/SoundEffect.h"

class Audio {
 public:
  virtual ~Audio() = default;
  /// The player's sound switch; off silences everything.
  virtual void SetEnabled(bool on) = 0;
  virtual bool IsEnabled() const = 0;
  /// Starts an effect; `pitch` scales its playback rate, `gain` its loudness (0..1).
  virtual void Play(SoundEffect effect, float pitch = 1.0f, float gain = 1.0f) = 0;
  /// The wind of a glide: loudness 0..1 (0 = none) and pitch (1 = base).
  virtual void SetWind(float loudness, float pitch) = 0;
  /// Quieter while an ad overlay is up.
  virtual void SetDucked(bool ducked) = 0;
  /// Nothing is heard while the game is not in front.
  virtual void SetSuspended(bool suspended) = 0;
};
