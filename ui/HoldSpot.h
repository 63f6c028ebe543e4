#pragma once
// A spot that reports when a finger goes down on it and when that press is
// over. The press is over when the finger lifts, when a scroll view takes the
// gesture over as a drag, or when the spot is hidden or switched off while
// held; every press that began ends exactly once, so a timer started by
// `onPress` never runs on after the finger has gone. Needs a raycast-target
// graphic on its object (or below it) to be hit.
#include "engine/Component.h"
#include "ui/PointerEvent.h"
#include "ui/UiEvent.h"

class HoldSpot : public Component, public PointerPressHandler {
 public:
  UiEvent<> onPress;
  UiEvent<> onRelease;

  bool held() const { return held_; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override { End(); }
  void OnPointerCancel() override { End(); }
  void OnDisable() override { End(); }

 private:
  void End();
  bool held_ = false;
};
