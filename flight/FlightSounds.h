#pragma once
// The sounds of a flight that follow its state rather than a single moment:
// the wind, louder and higher the faster the character flies, and the wings
// heard as they open and close under the finger. Silent outside play.
#include "engine/Component.h"

class ControllerFly;

class FlightSounds : public Component {
 public:
  /// The flight controller (wired by the builder; its single instance otherwise).
  ControllerFly* fly = nullptr;
  /// Speed (units/s) at which the wind is at its loudest.
  float loudestSpeed = 60.0f;

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  /// Wind loudness (0..1) and pitch for a speed, wings open or not.
  struct Wind {
    float loudness, pitch;
  };
  Wind WindFor(float speed, bool wingsOpen) const;

 private:
  bool wingsOpen_ = false;
  float lastLoudness_ = -1.0f;
};
