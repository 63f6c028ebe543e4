/*
 * Counts the recorded plays of one kind since the last Clear.
 */
#include "platform/RecordingHaptics.h"

#include <algorithm>

int RecordingHaptics::Count(HapticKind kind) const {
  return static_cast<int>(std::count(played_.begin(), played_.end(), kind));
}
