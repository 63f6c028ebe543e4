#pragma once
// The revive's get-ready caption: "GET READY" over a count of 3, 2, 1 while
// the revived character hangs in the air before it flies on (the flight
// controller's reviveGetReadyLeft). Checks once per frame and touches the
// caption only when what it shows changes.
#include "engine/Component.h"

class GameObject;
class Text;
class UIAnimation;

class ReviveGetReady : public Component {
 public:
  /// Shown only during the count.
  GameObject* content = nullptr;
  /// The count's figure, 3 down to 1 in equal thirds of the get-ready time.
  Text* count = nullptr;
  /// Its "Tick" clip plays on each new figure (optional).
  UIAnimation* tick = nullptr;

  void Update() override;
  /// The figure shown with `left` of `total` seconds to go: 3, 2 or 1.
  static int CountFor(float left, float total);

 private:
  int shown_ = 0;
};
