#pragma once
// Which biomes of a laid-out course are shown: those whose origin lies in a
// window along z around the player (BiomeChain::InWindow). The biomes keep
// their places once the course is laid out, so their z values are read once
// and kept sorted; each frame the window finds its ends by binary search and
// touches only the biomes inside it and those that just left it. The cost of
// a frame does not grow with the length of the course.
#include <vector>

#include "engine/MathTypes.h"

class Biome;

class CourseWindow {
 public:
  /// Takes the biomes at their present places; the ones inside the window
  /// for `playerZ` are taken as shown, as the course builder leaves them.
  void Reset(const std::vector<Biome*>& biomes, float playerZ, const Vector2& zonePos);
  /// Shows the biomes inside the window for `playerZ` and hides those that
  /// were inside it before and are not now.
  void Apply(float playerZ, const Vector2& zonePos);

 private:
  struct Entry {
    float z;
    Biome* biome;
  };
  void Range(float playerZ, const Vector2& zonePos, size_t& first, size_t& end) const;

  std::vector<Entry> sorted_;  ///< by z, ascending
  size_t first_ = 0, end_ = 0;  ///< the entries inside the window at the last Apply
};
