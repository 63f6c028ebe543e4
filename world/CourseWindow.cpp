#include "world/CourseWindow.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "world/Biome.h"
#include "world/BiomeChain.h"

void CourseWindow::Reset(const std::vector<Biome*>& biomes, float playerZ, const Vector2& zonePos) {
  sorted_.clear();
  sorted_.reserve(biomes.size());
  for (Biome* b : biomes)
    if (b) sorted_.push_back({b->gameObject()->transform.position().z, b});
  std::stable_sort(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) { return a.z < b.z; });
  Range(playerZ, zonePos, first_, end_);
}

void CourseWindow::Range(float playerZ, const Vector2& zonePos, size_t& first, size_t& end) const {
  // The same sums as BiomeChain::InWindow, so a biome on an edge falls on the same side.
  const float lo = playerZ + zonePos.y, hi = playerZ + zonePos.x;
  const auto a = std::lower_bound(sorted_.begin(), sorted_.end(), lo, [](const Entry& e, float v) { return e.z < v; });
  const auto b = std::upper_bound(a, sorted_.end(), hi, [](float v, const Entry& e) { return v < e.z; });
  first = static_cast<size_t>(a - sorted_.begin());
  end = std::max(first, static_cast<size_t>(b - sorted_.begin()));
}

void CourseWindow::Apply(float playerZ, const Vector2& zonePos) {
  size_t first = 0, end = 0;
  Range(playerZ, zonePos, first, end);
  // In course order over the old and the new window together, as a walk of
  // every biome would toggle them (waking a biome registers its colliders).
  const size_t from = first_ < end_ ? std::min(first, first_) : first;
  const size_t to = first_ < end_ ? std::max(end, end_) : end;
  for (size_t i = from; i < to; ++i) {
    GameObject* obj = sorted_[i].biome->gameObject();
    const bool inside = i >= first && i < end;
    if (obj->activeSelf() != inside) obj->SetActive(inside);
  }
  first_ = first;
  end_ = end;
}
