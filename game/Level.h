#pragma once
// A level template's root component. The game has one template in use (the
// index saved as "level_id"); its creation, first frame and LoadLevel do
// nothing yet: the course is laid out by the world builders.
#include "engine/Component.h"

class Level : public Component {
 public:
  /// Called by the game-flow controller at its first-frame set-up.
  void LoadLevel() {}
};
