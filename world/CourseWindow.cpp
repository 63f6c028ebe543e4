/*
 * Reset sorts a copy of the z values, equal ones staying in biome order, and stores the starting
 * range that the next Apply compares with its own to find biomes that left.
 */
#include "world/CourseWindow.h"

#include <algorithm>

void CourseWindow::Reset(const std::vector<float>& z, float playerZ, const Vector2& zonePos) {
  sorted_.clear();
  sorted_.reserve(z.size());
  for (size_t i = 0; i < z.size(); ++i) sorted_.push_back({z[i], i});
  std::stable_sort(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) { return a.z < b.z; });
  Range(playerZ, zonePos, first_, end_);
}

void CourseWindow::Range(float playerZ, const Vector2& zonePos, size_t& first, size_t& end) const {
  // The same sums as BiomeChain::InWindow, so a biome on an edge falls on the same side.
  const float lo = playerZ + zonePos.y, hi = playerZ + zonePos.x;
  const auto a = std::lower_bound(sorted_.begin(), sorted_.end(), lo, [](const Entry& e, float v) { return e.z < v; });
  // Both edges count as inside: z of 0, 10, 20, 30 with lo 10 and hi 20 gives first 1, end 3.
  // Searching from a leaves the range empty when hi is below lo.
  const auto b = std::upper_bound(a, sorted_.end(), hi, [](float v, const Entry& e) { return v < e.z; });
  first = static_cast<size_t>(a - sorted_.begin());
  end = std::max(first, static_cast<size_t>(b - sorted_.begin()));
}
