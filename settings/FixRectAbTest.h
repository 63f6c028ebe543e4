#pragma once
// Outside cohort BASE, moves an interface area in from the screen's top and
// bottom edges by the given margins (canvas units). In BASE nothing changes.
#include "engine/Component.h"

class RectTransform;

class FixRectAbTest : public Component {
 public:
  RectTransform* uiMargins = nullptr;
  float marginTop = 0.0f;
  float marginBottom = 0.0f;

  void Awake() override;
};
