#pragma once
// The rectangle of an interface object, placed relative to its parent's
// rectangle. Every object of a canvas tree carries one.
//
// Placement: the anchors are fractions of the parent's rectangle (0,0 its
// lower-left, 1,1 its upper-right). With both anchors on one point the
// object has a fixed size `sizeDelta` and its pivot sits `anchoredPosition`
// away from that point; with the anchors apart the object stretches, and
// `sizeDelta` is how much larger than the anchor box it is. `offsetMin` /
// `offsetMax` are the lower-left / upper-right corners' distances from their
// anchors. The Transform's localScale (x, y) scales the object and its
// children about the pivot; its position and rotation are not used.
//
// Units: canvas units (the canvas's reference resolution is 1080 x 1920).
// The canvas lays every tree out once per frame (before input is handled and
// again before drawing) and caches each object's rectangle in canvas space.
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "ui/UiRect.h"

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class Outline;
class RectMask;
class Selectable;

class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};
  Vector2 anchoredPosition{0, 0};
  /// Extra scale on top of localScale for transient effects (the pressed
  /// look of buttons), so animations of localScale are left alone. 1 = none.
  float visualScale = 1.0f;

  Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1, 1) - pivot); }
  /// Moves the lower-left corner, keeping the upper-right one.
  void SetOffsetMin(Vector2 value);
  /// Moves the upper-right corner, keeping the lower-left one.
  void SetOffsetMax(Vector2 value);
  /// Sets anchors, offsets and pivot so the object fills its parent.
  void Stretch();
  /// Anchors the object at one point of its parent with a fixed size.
  void Place(Vector2 anchor, Vector2 size, Vector2 position = {0, 0});

  /// The object's own rectangle, unscaled, relative to its pivot, computed
  /// now from the fields up the parent chain.
  UiRect rect() const;
  /// Rectangle in canvas units (scales applied) from the last layout pass.
  const UiRect& worldRect() const { return worldRect_; }
  /// Product of the scales down to this object, from the last layout pass.
  Vector2 worldScale() const { return worldScale_; }
  /// Rectangle and scale as drawn: worldRect() with the transient visualScale
  /// effects of this object and those above it.
  const UiRect& drawRect() const { return drawRect_; }
  Vector2 drawScale() const { return drawScale_; }
  /// The canvas whose last layout pass placed this object (null before one).
  Canvas* canvas() const { return canvas_; }

  /// Pointer pixels (origin bottom-left) to canvas units of this object's canvas.
  Vector2 ScreenToCanvas(Vector2 pixels) const;
  /// Canvas units to this object's unscaled local units, relative to its
  /// lower-left corner (0,0) .. (rect().width, rect().height).
  Vector2 CanvasToLocal(Vector2 canvasPoint) const;

  /// The object's RectTransform (a fast look-up: it is normally the first component).
  static RectTransform* Of(const GameObject* obj);
  /// The object's RectTransform, added when missing.
  static RectTransform* Require(GameObject* obj);

  // Components of the same object that the layout pass needs; each
  // registers itself while enabled.
  Graphic* graphic() const { return graphic_; }
  Selectable* selectable() const { return selectable_; }
  LayoutGroup* layoutGroup() const { return layout_; }
  RectMask* mask() const { return mask_; }
  CanvasGroup* canvasGroup() const { return group_; }
  Outline* outline() const { return outline_; }

 private:
  friend class Canvas;
  friend class Graphic;
  friend class Selectable;
  friend class LayoutGroup;
  friend class RectMask;
  friend class CanvasGroup;
  friend class Outline;

  /// Unscaled local size for a parent of unscaled size `parentSize`.
  Vector2 SizeIn(Vector2 parentSize) const { return (anchorMax - anchorMin) * parentSize + sizeDelta; }

  UiRect worldRect_{};
  Vector2 worldScale_{1, 1};
  UiRect drawRect_{};
  Vector2 drawScale_{1, 1};
  Vector2 localSize_{0, 0};
  Canvas* canvas_ = nullptr;
  Graphic* graphic_ = nullptr;
  Selectable* selectable_ = nullptr;
  LayoutGroup* layout_ = nullptr;
  RectMask* mask_ = nullptr;
  CanvasGroup* group_ = nullptr;
  Outline* outline_ = nullptr;
  Canvas* ownCanvas_ = nullptr;  // set while this object is a canvas root
};
