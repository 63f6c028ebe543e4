#pragma once
// Seedable random numbers for gameplay. One global stream, so a run is
// repeatable from its seed.
#include <cstdint>
#include <random>

class Random {
 public:
  static void InitState(uint32_t seed) { engine().seed(seed); }
  /// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Real in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// Real in [0, 1].
  static float value() { return Range(0.0f, 1.0f); }

 private:
  static std::mt19937& engine();
};
