#pragma once
// The root of an interface tree, covering the whole screen.
//
// The canvas is laid out in canvas units: its reference resolution (1080 x
// 1920, portrait) is scaled to the screen (Screen::width x height pixels).
// With the default `Expand` mode the scale is the smaller of the two axis
// ratios, so the whole reference area always fits: a tall phone gets extra
// canvas height (1080 x 2400 px -> 1080 x 2400 units), a tablet extra canvas
// width (1536 x 2048 px -> 1440 x 1920 units), and anchored elements keep to
// their corners and edges. `MatchWidthOrHeight` blends the two ratios by
// `matchWidthOrHeight` (0 = width, 1 = height) in log space instead.
//
// Order: canvases draw by ascending `sortOrder` (equal orders in the order
// they were shown); inside a canvas, children draw after their parent and
// later siblings after earlier ones. Hit-testing uses the reverse order.
// Canvases register while shown and enabled; nothing searches the scene.
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "ui/UiRect.h"

class Graphic;
class RectTransform;
class Scene;
class Selectable;

/// One drawable or hittable element found by a layout pass, in draw order.
struct UiItem {
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;     ///< null for objects that only hold children
  UiRect clip{};                  ///< intersection of the masks above it (canvas units)
  Color tint{1, 1, 1, 1};         ///< group alpha and the dimming of disabled buttons
  bool blocksRaycasts = true;     ///< false under a group that lets taps through
};

class Canvas : public Component {
 public:
  enum class ScaleMode { Expand, MatchWidthOrHeight };

  Vector2 referenceResolution{1080, 1920};
  ScaleMode scaleMode = ScaleMode::Expand;
  /// Blend for MatchWidthOrHeight: 0 matches width, 1 matches height.
  float matchWidthOrHeight = 0.5f;
  /// Higher orders draw over (and are hit before) lower ones.
  int sortOrder = 0;

  /// Screen pixels per canvas unit for the current Screen size.
  float scaleFactor() const;
  /// Canvas size in canvas units for the current Screen size.
  Vector2 size() const;

  /// Lays the tree out: computes every rectangle, applies layout groups and
  /// refills items() in draw order. Cheap; the event system and the renderer
  /// call it each frame.
  void Layout();
  const std::vector<UiItem>& items() const { return items_; }

  /// Shown canvases in draw order (all scenes; filter by scene()).
  static const std::vector<Canvas*>& Active();
  /// Lays out every shown canvas of `scene` now (after building a screen,
  /// before reading worldRect()).
  static void ForceUpdateCanvases(const Scene* scene);
  /// Brings Active() into sortOrder order; cheap when already sorted.
  static void SortActive();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Frame {
    UiRect rect;
    Vector2 scale;
  };
  void Visit(RectTransform* rt, const Frame& parentLayout, const Frame& parentDraw, Vector2 parentLocalSize,
             const UiRect& clip, Color tint, bool blocks, bool interactable, bool root);
  RectTransform* rt_ = nullptr;
  std::vector<UiItem> items_;
  unsigned registration_ = 0;
};
