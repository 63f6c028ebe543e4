#pragma once
// Base of the widgets the player presses (buttons, toggles, sliders,
// drop-downs). While held it shrinks quickly to `pressedScale` and springs
// back on release; while not interactable (its own flag or a CanvasGroup
// above it) it ignores the pointer and the layout pass draws it and its
// children multiplied by `disabledTint`.
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "ui/PointerEvent.h"

class RectTransform;

class Selectable : public Component, public PointerPressHandler {
 public:
  bool interactable = true;
  float pressedScale = 0.92f;           ///< size while held, 1 = no effect
  float scaleSharpness = 30.0f;         ///< per second; about 0.1 s to settle
  Color disabledTint{0.62f, 0.62f, 0.66f, 0.9f};

  /// Own flag and every CanvasGroup above allow interaction.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  RectTransform* rectTransform();

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerCancel() override { pressed_ = false; }
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  RectTransform* rt_ = nullptr;
  bool pressed_ = false;
};
