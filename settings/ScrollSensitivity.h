#pragma once
// Gives a scroll view the game's feel: slow wheel scrolling, a stiff edge and
// a quick stop after a fling.
#include "engine/Component.h"

class ScrollRect;

class ScrollSensitivity : public Component {
 public:
  ScrollRect* scrollRect = nullptr;

  void Awake() override;
};
