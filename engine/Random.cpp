#include "engine/Random.h"

std::mt19937& Random::engine() {
  static std::mt19937 e(12345u);
  return e;
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Our own mapping (not std::uniform_int_distribution) so that every
  // standard library gives the same sequence for a seed.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<int64_t>((static_cast<uint64_t>(engine()()) * span) >> 32));
}

float Random::Range(float lo, float hi) {
  const double u = static_cast<double>(engine()()) / 4294967295.0;  // [0, 1] inclusive
  return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}
