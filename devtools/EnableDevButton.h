#pragma once
// Shows or hides the developer menu's on-screen button ("EnableDevButton":
// 0 or absent shows it, 1 hides it).
#include "engine/Component.h"

class EnableDevButton : public Component {
 public:
  bool toggle = true;
  /// The button's image is drawn.
  bool visualDevButton = true;

  void OnEnable() override;
  void EnableDevMenu(bool enable);
};
