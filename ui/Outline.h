#pragma once
// A coloured outline around the object's image or text (the shop's tab
// buttons recolour it per tab).
#include "engine/Component.h"
#include "engine/MathTypes.h"

class RectTransform;

class Outline : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  float effectDistance = 4.0f;  ///< thickness in canvas units

  void OnEnable() override;
  void OnDisable() override;

 private:
  RectTransform* rt_ = nullptr;
};
