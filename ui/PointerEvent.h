#pragma once
// What the event system tells widgets about the pointer, and the two kinds
// of widget that listen: those pressed and clicked, and those dragged.
//
// Positions are pointer pixels (origin bottom-left, y up); a widget turns
// them into its own units with RectTransform::ScreenToCanvas/CanvasToLocal.
#include "engine/MathTypes.h"

struct PointerEvent {
  Vector2 position{0, 0};       ///< now, pixels
  Vector2 pressPosition{0, 0};  ///< where the press began, pixels
  Vector2 delta{0, 0};          ///< movement since the previous event, pixels
  float deltaTime = 0;          ///< real seconds since the previous event
};

/// Pressed, released and clicked. The first press handler above the hit
/// graphic (itself included) takes the press, even when it then ignores it.
class PointerPressHandler {
 public:
  virtual ~PointerPressHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  /// The press ends (release anywhere), after a cancel too.
  virtual void OnPointerUp(const PointerEvent&) {}
  /// Press and release on this same handler, with no drag taken in between.
  virtual void OnPointerClick(const PointerEvent&) {}
  /// A drag handler took the gesture over: this press will not click.
  virtual void OnPointerCancel() {}
};

/// Dragged. Handlers that drag at once (sliders) get the drag from the press;
/// others only once the pointer has moved past the event system's threshold,
/// and only if they accept the direction of that first movement.
class PointerDragHandler {
 public:
  virtual ~PointerDragHandler() = default;
  virtual bool DragsWithoutThreshold() const { return false; }
  /// Whether a drag that starts with movement `deltaPixels` is for this handler.
  virtual bool AcceptsDrag(Vector2 deltaPixels) const { return true; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};
