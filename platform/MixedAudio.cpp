/*
 * Folds the enabled, ducked and suspended flags into the mixer's single master gain, recomputed
 * under the lock whenever one is set.
 */
#include "platform/MixedAudio.h"

void MixedAudio::ApplyGain() {
  if (!Audible()) {
    mixer_.StopAll();  // nothing started before the silence is heard after it
    mixer_.SetMasterGain(0.0f);
  } else {
    mixer_.SetMasterGain(ducked_ ? kDuckedGain : 1.0f);
  }
}

void MixedAudio::SetEnabled(bool on) {
  Lock();
  enabled_ = on;
  ApplyGain();
  Unlock();
}

void MixedAudio::SetDucked(bool ducked) {
  Lock();
  ducked_ = ducked;
  ApplyGain();
  Unlock();
}

void MixedAudio::SetSuspended(bool suspended) {
  Lock();
  suspended_ = suspended;
  ApplyGain();
  Unlock();
}

void MixedAudio::Play(SoundEffect effect, float pitch, float gain) {
  if (!Audible()) return;
  Lock();
  mixer_.Play(effect, pitch, gain);
  Unlock();
}

void MixedAudio::SetWind(float loudness, float pitch) {
  // Silence zeroed the wind target and calls made during it are dropped, so wind returns only with
  // the next call after it ends.
  if (!Audible()) return;
  Lock();
  mixer_.SetWind(loudness, pitch);
  Unlock();
}

void MixedAudio::Render(float* out, int count) { mixer_.Render(out, count); }
