#pragma once
// Which biomes of a laid-out course are shown: those whose origin lies in a
// window along z around the player (BiomeChain::InWindow). The biomes keep
// their places once the course is laid out, so their z values are read once
// and kept sorted; each frame the window finds its ends by binary search and
// touches only the biomes inside it and those that just left it. The cost of
// a frame does not grow with the length of the course.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/MathTypes.h"

class CourseWindow {
 public:
  /// Takes the biomes' places along z (entry i is biome i); the ones inside
  /// the window for `playerZ` are taken as shown, as the course builder leaves them.
  void Reset(const std::vector<float>& z, float playerZ, const Vector2& zonePos);
  /// Calls show(i, inside) for the biomes inside the window for `playerZ`
  /// and those that were inside it before and are not now, in course order
  /// over the old and the new window together (as a walk of every biome
  /// would toggle them: waking a biome registers its colliders).
  template <class Show>
  void Apply(float playerZ, const Vector2& zonePos, Show&& show);

 private:
  struct Entry {
    float z;
    size_t index;
  };
  void Range(float playerZ, const Vector2& zonePos, size_t& first, size_t& end) const;

  std::vector<Entry> sorted_;  ///< by z, ascending
  size_t first_ = 0, end_ = 0;  ///< the entries inside the window at the last Apply
};

template <class Show>
void CourseWindow::Apply(float playerZ, const Vector2& zonePos, Show&& show) {
  size_t first = 0, end = 0;
  Range(playerZ, zonePos, first, end);
  const size_t from = first_ < end_ ? std::min(first, first_) : first;
  const size_t to = first_ < end_ ? std::max(end, end_) : end;
  for (size_t i = from; i < to; ++i) show(sorted_[i].index, i >= first && i < end);
  first_ = first;
  end_ = end;
}
