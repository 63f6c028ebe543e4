#pragma once
// A scroll view: dragging moves `content` inside `viewport` (the object's own
// rectangle when null; give it a RectMask to clip). `content` must be a direct
// child of the viewport. Past the content's ends the view stretches like a
// rubber band and springs back in about `elasticity` seconds (Elastic), stops
// hard (Clamped) or runs free (Unrestricted). After a release the content
// keeps gliding with `velocity`, which decays by `decelerationRate` per second.
//
// Units: content positions and velocity in the viewport's local canvas units;
// times in real seconds (the interface does not slow with the game).
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "ui/PointerEvent.h"
#include "ui/UiEvent.h"
#include "ui/UiRect.h"

class RectTransform;

class ScrollRect : public Component, public PointerDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;        ///< seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  ///< share of the speed left after one second
  float scrollSensitivity = 1.0f;   ///< wheel and pad scrolling speed
  Vector2 velocity{0, 0};           ///< content speed, units per second
  /// Set by a page list that moves the content itself after a release: the
  /// view then neither glides nor springs back on its own.
  bool snapDriven = false;

  UiEvent<Vector2> onValueChanged;  ///< normalized position, when the content moved
  UiEvent<> onBeginDrag;
  UiEvent<> onEndDrag;

  bool dragging() const { return dragging_; }
  void StopMovement() { velocity = {0, 0}; }
  /// 0 = left/bottom end shown, 1 = right/top end.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  /// Viewport size in its local units.
  Vector2 viewSize() const;
  /// The content's rectangle in viewport-local units (lower-left origin), as
  /// used for the ends (a content smaller than the view counts as view-sized).
  UiRect ContentBounds() const;
  /// Moves the content (only along enabled axes).
  void SetContentPosition(Vector2 anchoredPosition);

  bool AcceptsDrag(Vector2 d) const override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  RectTransform* View() const;
  Vector2 PointerLocal(Vector2 pixels) const;
  Vector2 OffsetFor(Vector2 delta) const;
  bool dragging_ = false;
  Vector2 pointerStart_{0, 0};
  Vector2 contentStart_{0, 0};
  Vector2 prevPosition_{0, 0};
  bool hasPrev_ = false;
};
