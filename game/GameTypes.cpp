/*
 * Converts cohorts to and from their value names through one table indexed by cohort number.
 */
#include "game/GameTypes.h"

#include <cstring>

namespace {
// Entries must stay in the order of the enum's numbers, as both lookups use the index as the
// cohort.
constexpr const char* kCahortNames[kCahortCount] = {
    "BASE",         "BatutForward",     "AllSpeed", "NewBiomesNewHoles", "DuneBouncing",
    "JumpWithDirection", "Simplified_Start", "Revive",   "CollectValue",
};
}

const char* CahortName(Cahort c) {
  const int i = static_cast<int>(c);
  return i >= 0 && i < kCahortCount ? kCahortNames[i] : "";
}

bool CahortFromName(const char* name, Cahort& out) {
  if (!name) return false;
  for (int i = 0; i < kCahortCount; ++i)
    if (std::strcmp(name, kCahortNames[i]) == 0) {
      // Written only on a match; otherwise the caller's value stays.
      out = static_cast<Cahort>(i);
      return true;
    }
  return false;
}
