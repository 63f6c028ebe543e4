#pragma once
// The spinning multiplier disc: turns its sectors about the vertical axis at
// `speed` degrees per second; once a sector is touched it brakes for good, the
// turn rate shrinking by (1 - 0.5 x frame time) each frame.
#include "engine/Component.h"

class GameObject;

class HoleCasino : public Component {
 public:
  float speed = 50.0f;         ///< cruising turn rate, degrees per second
  float currentSpeed = 50.0f;  ///< present turn rate, degrees per second
  GameObject* rotParent = nullptr;  ///< the turning part (the sectors hang below it)
  bool onStop = false;         ///< braking

  /// Starts braking (the sectors call it when the player touches them).
  void StopCasino() { onStop = true; }
  /// Speeds up to `speed` again; for scene events only.
  void StartCasino() { onStop = false; }

  /// Eases the turn rate and turns the disc, after every per-frame update.
  void LateUpdate() override;
};
