#pragma once
// Routes the pointer to the interface, one per scene.
//
// Each Update: lays out the scene's shown canvases, then reads Input (pixels,
// origin bottom-left) and hit-tests the topmost raycast-target graphic under
// the pointer: higher canvas sort orders first, then, inside a canvas, later
// siblings before earlier ones and children before their parent; masks clip
// the test. A press goes to the first press handler at or above the hit
// graphic; a release on that same handler clicks it. A drag past
// `dragThreshold` goes to the first drag handler above the hit that accepts
// its direction (a scroll view), which cancels the pending click; sliders
// drag from the press. Everything here is our own hit-testing, so scripted
// input presses buttons in headless runs.
//
// Game code that reacts to taps anywhere asks IsPointerOverUI() first.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/MathTypes.h"
#include "ui/PointerEvent.h"

class RectTransform;

class EventSystem : public Component {
 public:
  /// The shown event system (the last one enabled), or null.
  static inline EventSystem* current = nullptr;

  /// Movement before a press turns into a drag, canvas units.
  float dragThreshold = 24.0f;

  /// True when the pointer is over a raycast-target graphic of a shown
  /// canvas (false without an event system).
  static bool IsPointerOverUI();
  /// The topmost raycast-target graphic's rectangle under `pixels`, or null.
  /// Uses this frame's layout (made now if the event system has not run yet).
  RectTransform* Raycast(Vector2 pixels);
  /// The object being pressed (null when none).
  GameObject* pressedObject() const;
  bool isDragging() const { return dragging_; }

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct HandlerRef {
    ObjectHandle object;
    Component* component = nullptr;
  };
  void LayoutIfStale();
  PointerPressHandler* Press() const;
  PointerDragHandler* Drag() const;
  void Release(const PointerEvent& e);
  void Cancel();
  PointerEvent MakeEvent(Vector2 pos);

  int laidOutFrame_ = -1;
  bool held_ = false;
  bool dragging_ = false;
  bool clickEligible_ = false;
  ObjectHandle pressHit_;
  HandlerRef press_;
  HandlerRef drag_;
  Vector2 pressPos_{0, 0};
  Vector2 lastPos_{0, 0};
};
