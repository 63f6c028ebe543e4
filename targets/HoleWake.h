#pragma once
// Keeps the numbered holes far from the character asleep, so that a course of
// any length costs nothing per frame for them. A hole's per-frame step (the
// magnet, the label's fade near the character) can only act while the
// character is within its reach (the magnet's range, the label's fade
// distance); out of it the hole's component is disabled and leaves the
// scene's per-frame list.
//
// The holes that have started are kept sorted by z. Each frame two binary
// searches find those whose z lies within the largest reach of the
// character's, and only those (and those that just left that stretch) are
// looked at: woken when the character is within their own reach plus
// `margin`, put to sleep otherwise.
//
// Play stays as with every hole awake: the wake steps before the holes in the
// frame (its object is built before theirs; a hole built before it is never
// put to sleep), so a hole it wakes steps in the same frame, from the same
// positions. A sleeping hole keeps its label as a far character leaves it.
#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/MathTypes.h"

class HoleNumber;

class HoleWake : public Component {
 public:
  /// The scene's wake, set at creation and cleared when it goes.
  static inline HoleWake* instance = nullptr;
  /// World units beyond a hole's own reach at which it still wakes.
  float margin = 2.0f;

  /// A started hole joins the index at the next frame (HoleNumber::Start calls it).
  void Register(HoleNumber* hole);
  /// Holes indexed and not asleep (for checks).
  size_t awakeCount() const;
  /// Holes indexed.
  size_t indexedCount() const { return sorted_.size(); }

  /// The character's distance within which `hole` has something to do.
  static float Reach(const HoleNumber& hole);

  void Awake() override;
  void OnDestroy() override;
  /// Wakes the holes in reach and puts the others to sleep.
  void Update() override;

 private:
  // Holes are held by their object's handle too: one that went (destroyed
  // alone, or before the wake at a reload) is passed over, never touched.
  struct Entry {
    float z;
    Vector3 centre;
    ObjectHandle object;
    HoleNumber* hole;
  };
  HoleNumber* Live(const Entry& e) const;
  void IndexPending();
  void Range(float playerZ, size_t& first, size_t& end) const;

  std::vector<Entry> pending_;  ///< registered, placed at the next frame
  std::vector<Entry> sorted_;  ///< by z, ascending
  float window_ = 0;           ///< largest reach of an indexed hole, plus the margin
  size_t first_ = 0, end_ = 0;  ///< the stretch looked at in the last frame
};
