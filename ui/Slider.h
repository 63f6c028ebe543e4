#pragma once
// A horizontal slider: pressing or dragging along it sets the value from the
// pointer's place between the area's left (minValue) and right (maxValue)
// edges. The fill's right anchor and the handle's anchors follow the value.
#include "ui/PointerEvent.h"
#include "ui/Selectable.h"
#include "ui/UiEvent.h"

class Slider : public Selectable, public PointerDragHandler {
 public:
  Slider() { pressedScale = 1.0f; }

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  RectTransform* fillRect = nullptr;    ///< anchorMax.x = normalized value
  RectTransform* handleRect = nullptr;  ///< anchorMin.x = anchorMax.x = normalized value
  RectTransform* dragArea = nullptr;    ///< the area the pointer maps over (null = the slider's rectangle)
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  /// Clamps (and rounds with wholeNumbers); notifies when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  bool DragsWithoutThreshold() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override { Follow(e); }
  void OnDrag(const PointerEvent& e) override { Follow(e); }
  void OnEnable() override;

 private:
  void Follow(const PointerEvent& e);
  float Clean(float v) const;
  void UpdateVisuals();
  float value_ = 0;
};
