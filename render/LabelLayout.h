#pragma once
// Where the world labels go on the screen in a frame, and which are left out.
// Every label the camera shows is placed; those that keep clear (hole
// numbers) are left out where they would cover the interface (the boxes an
// interface provider gives, e.g. the pills, panels and texts shown), a part
// of the world that keeps them off (the character, the power bar) or a
// label placed before them, the nearer first: so far numbers never pile into
// noise and none is ever drawn over the interface. The result is in drawing
// order, farther labels first.
#include <vector>

#include "engine/MathTypes.h"

class Camera;
class TextLabel;

/// A box on the screen in pixels, origin bottom-left.
struct ScreenBox {
  Vector2 min{0}, max{0};
  bool Overlaps(const ScreenBox& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

struct PlacedLabel {
  TextLabel* label = nullptr;
  Vector2 centre{0};    ///< pixels, origin bottom-left
  float depth = 0;      ///< world units in front of the camera
  float pixelSize = 0;  ///< line height in pixels
  float alpha = 0;      ///< as drawn, the distance fade applied
  ScreenBox box;        ///< what its letters cover
};

struct LabelLayout {
  /// The size in pixels of `label`'s text at a line height of `pixelSize`.
  using Measure = Vector2 (*)(const TextLabel& label, float pixelSize);
  /// Fills `out` with the boxes the interface covers this frame (set by the
  /// interface's renderer; none when unset).
  static inline void (*interfaceAreas)(std::vector<ScreenBox>& out) = nullptr;

  /// Places `labels` as `camera` shows them, keeping those that keep clear
  /// off `interface` and off one another; `measure` null = an estimate from
  /// the number of letters (what a headless run has).
  static void Place(const Camera& camera, const std::vector<TextLabel*>& labels, const std::vector<ScreenBox>& interface,
                    Measure measure, std::vector<PlacedLabel>& out);
  /// The same with the interface's boxes of this frame (from interfaceAreas)
  /// and the parts of the world that keep labels off (LabelKeepOut).
  static void Place(const Camera& camera, const std::vector<TextLabel*>& labels, Measure measure,
                    std::vector<PlacedLabel>& out);
};
