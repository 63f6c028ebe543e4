#pragma once
// Clips the children of its object to the object's rectangle, for drawing
// and for the pointer (a tap outside a scroll view's window never reaches the
// items scrolled out of view).
#include "engine/Component.h"

class RectTransform;

class RectMask : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RectTransform* rt_ = nullptr;
};
