#pragma once
// A hole that plays its open-and-close clip after a random delay, anew every
// time it is shown (each showing cancels the wait begun before).
#include "engine/Component.h"
#include "engine/MathTypes.h"

class HoleClip;

class HoleOpenClose : public Component {
 public:
  Vector2 randomValue{0, 4};         ///< delay range in seconds of scaled time (x low, y high)
  HoleClip* animationHole = nullptr;  ///< holds the clip "HoleOpen_Close"

  /// Waits a uniformly drawn delay, then plays the clip.
  Routine DelayShow();

  void OnEnable() override;

 private:
  RoutineHandle wait_;
};
