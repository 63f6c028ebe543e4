#include "targets/HoleWake.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "flight/ControllerFly.h"
#include "targets/HoleNumber.h"

void HoleWake::Awake() { instance = this; }

void HoleWake::OnDestroy() {
  if (instance == this) instance = nullptr;
}

float HoleWake::Reach(const HoleNumber& hole) {
  // A live magnet acts within its range and is spent within 3 units, whichever is further.
  const float magnet = hole.onMagnetController ? std::max(hole.distanceMagnet, 3.0f) : 0.0f;
  const float label = hole.numberLabelV2 ? hole.labelShowDistance : 0.0f;
  return std::max(magnet, label);
}

void HoleWake::Register(HoleNumber* hole) {
  if (hole) pending_.push_back({0.0f, Vector3(0), hole->gameObject()->handle(), hole});
}

HoleNumber* HoleWake::Live(const Entry& e) const {
  const GameObject* o = scene()->Resolve(e.object);
  return o && !o->destroyed() && !e.hole->isDestroyed() ? e.hole : nullptr;
}

size_t HoleWake::awakeCount() const {
  return static_cast<size_t>(
      std::count_if(sorted_.begin(), sorted_.end(), [this](const Entry& e) { return Live(e) && e.hole->enabled(); }));
}

void HoleWake::IndexPending() {
  // Those gone since the last look leave the index.
  sorted_.erase(std::remove_if(sorted_.begin(), sorted_.end(), [this](const Entry& e) { return !Live(e); }),
                sorted_.end());
  const size_t old = sorted_.size();
  for (Entry& e : pending_) {
    HoleNumber* h = Live(e);
    // A hole that steps before the wake could miss the frame it is woken in: it stays awake.
    if (!h || h->creationIndex() < creationIndex()) continue;
    e.centre = h->transform()->position();
    e.z = e.centre.z;
    sorted_.push_back(e);
    window_ = std::max(window_, Reach(*h) + margin);
  }
  pending_.clear();
  auto z = [](const Entry& a, const Entry& b) { return a.z < b.z; };
  std::stable_sort(sorted_.begin() + static_cast<ptrdiff_t>(old), sorted_.end(), z);
  std::inplace_merge(sorted_.begin(), sorted_.begin() + static_cast<ptrdiff_t>(old), sorted_.end(), z);
  // New holes start awake and places moved: look at every hole once in this frame.
  first_ = 0;
  end_ = sorted_.size();
}

void HoleWake::Range(float playerZ, size_t& first, size_t& end) const {
  const auto a = std::lower_bound(sorted_.begin(), sorted_.end(), playerZ - window_,
                                  [](const Entry& e, float v) { return e.z < v; });
  const auto b = std::upper_bound(a, sorted_.end(), playerZ + window_, [](float v, const Entry& e) { return v < e.z; });
  first = static_cast<size_t>(a - sorted_.begin());
  end = static_cast<size_t>(b - sorted_.begin());
}

void HoleWake::Update() {
  if (!pending_.empty()) IndexPending();
  const ControllerFly* fly = ControllerFly::controller;
  if (!fly || sorted_.empty()) return;
  const Vector3 player = fly->transform()->position();
  size_t first = 0, end = 0;
  Range(player.z, first, end);
  // The stretch of this frame and of the last one together: those that left it go to sleep.
  const size_t from = first_ < end_ ? std::min(first, first_) : first;
  const size_t to = first_ < end_ ? std::max(end, end_) : end;
  for (size_t i = from; i < to; ++i) {
    const Entry& e = sorted_[i];
    HoleNumber* h = Live(e);
    if (!h) continue;
    const bool awake = i >= first && i < end && glm::distance(e.centre, player) < Reach(*h) + margin;
    if (awake == h->enabled()) continue;
    h->SetEnabled(awake);
    if (!awake) h->RestLabel();
  }
  first_ = first;
  end_ = end;
}
