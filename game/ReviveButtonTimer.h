#pragma once
// The revive offer's clock, on a child of the revive button: fills its image
// over `secondRevive` seconds of real time (the game may run slowed) and then
// hides the button. It starts the first time the button is shown in a scene load.
#include "engine/Component.h"
#include "engine/Routine.h"

class Image;

class ReviveButtonTimer : public Component {
 public:
  /// Seconds of real time the offer lasts.
  float secondRevive = 5.0f;
  /// Shows the elapsed share as its fill fraction.
  Image* filledImage = nullptr;

  void OnEnable() override;
  /// The timed sequence itself.
  Routine Timer();

 private:
  bool started_ = false;
};
