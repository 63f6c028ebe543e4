#pragma once
// An on/off switch: a click flips it. `graphic` (the check mark or the "on"
// face) is enabled exactly while it is on.
#include "ui/Selectable.h"
#include "ui/UiEvent.h"

class Graphic;

class Toggle : public Selectable {
 public:
  Graphic* graphic = nullptr;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  /// Notifies when it changed.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEvent& e) override;
  void OnEnable() override;

 private:
  void UpdateVisuals();
  bool isOn_ = false;
};
