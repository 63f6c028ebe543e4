#pragma once
// Starts a clip after a random delay each time its object is shown, so a row
// of idle characters does not move in step.
#include <memory>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"

class AnimationPlayer;

class RandomStartAnimation : public Component {
 public:
  /// Delay range in seconds of scaled time; drawn between the two in either order.
  Vector2 randomValue{0, 3};
  AnimationPlayer* anim = nullptr;
  /// Played on `anim` by its name.
  std::shared_ptr<const AnimationClip> clip;

  /// Each enabling restarts the wait.
  void OnEnable() override;

 private:
  Routine StartAfterDelay();
};
