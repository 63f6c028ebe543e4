#pragma once
// A small colour picker: a saturation/value square (saturation left to right,
// value bottom to top) over a hue strip along the bottom. Pressing or
// dragging in either part sets the colour and runs `onValueChanged`.
#include "engine/MathTypes.h"
#include "ui/Graphic.h"
#include "ui/PointerEvent.h"
#include "ui/UiEvent.h"

class ColorPicker : public Graphic, public PointerDragHandler {
 public:
  float hue = 0;         ///< 0..1
  float saturation = 1;  ///< 0..1
  float value = 1;       ///< 0..1
  float alpha = 1;       ///< carried through unchanged
  /// Height of the hue strip as a share of the picker's height.
  float hueStripShare = 0.16f;
  UiEvent<Color> onValueChanged;

  Color pickedColor() const;
  /// Takes hue, saturation and value from `c`; notifies when asked.
  void SetColor(Color c, bool notify = false);
  static Color FromHsv(float h, float s, float v, float a = 1);
  static Vector3 ToHsv(Color c);

  bool DragsWithoutThreshold() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override { Follow(e); }
  void Draw(UiDrawContext& ctx, const UiItem& item) const override;

 private:
  void Follow(const PointerEvent& e);
  bool draggingHue_ = false;
};
