#pragma once
// On tall screens (height more than twice the width: 19.5:9 and beyond),
// moves an interface area in from the top and bottom edges, clear of the
// notch and the home bar. A 2:1 screen keeps the area as it is.
#include "engine/Component.h"

class RectTransform;

class IphoneXFix : public Component {
 public:
  RectTransform* uiMargins = nullptr;
  float marginTop = 0.0f;
  float marginBottom = 0.0f;

  void Awake() override;
  /// Height over width above 2, in floating point (2340 / 1080 is 2.17, not 2).
  static bool IsTallScreen(int width, int height);
};
