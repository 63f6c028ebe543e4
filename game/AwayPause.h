#pragma once
// Waits while the player is away. When the game leaves the front (focus
// lost, minimised, sent to the background) during play, time stops and the
// state of play becomes Pause under a "tap to resume" overlay; back in front,
// a tap returns to Game. That tap, and a finger held when the game went away,
// do not steer. In the menu and on the end panels nothing changes here (the
// sound stops all the same, by the app).
//
// Separate from the developer pause: this one gives back whatever time scale
// was in force, and keeps it at 0 while it waits even if a sequence that
// runs on real time restores normal speed meanwhile.
#include "engine/Component.h"

class GameObject;

class AwayPause : public Component {
 public:
  /// The "tap to resume" overlay (hidden until a pause).
  GameObject* overlay = nullptr;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  bool paused() const { return paused_; }

 private:
  void Enter();
  void Resume();
  void HoldTimeStill();
  bool paused_ = false;
  float resumeTimeScale_ = 1.0f;
  int leavesSeen_ = 0;
};
