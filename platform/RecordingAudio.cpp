/*
 * Tallies the logged plays of one effect, whatever pitch each had.
 */
#include "platform/RecordingAudio.h"

#include <algorithm>

int RecordingAudio::Count(SoundEffect effect) const {
  return static_cast<int>(
      std::count_if(played_.begin(), played_.end(), [effect](const Played& p) { return p.effect == effect; }));
}
