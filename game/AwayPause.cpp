#include "game/AwayPause.h"

#include "engine/AppFocus.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "game/WorldGeneration.h"

void AwayPause::Start() {
  leavesSeen_ = AppFocus::leaves;
  if (overlay) overlay->SetActive(false);
}

void AwayPause::Update() {
  WorldGeneration* wg = WorldGeneration::instance;
  // A leave and return between two frames still counts as a leave.
  const bool left = !AppFocus::inFront || AppFocus::leaves != leavesSeen_;
  leavesSeen_ = AppFocus::leaves;
  if (!paused_) {
    if (left && wg && wg->state == GameState::Game) Enter();
    return;
  }
  HoldTimeStill();
  if (AppFocus::inFront && Input::GetMouseButtonDown(0)) Resume();
}

void AwayPause::LateUpdate() {
  if (paused_) HoldTimeStill();
}

void AwayPause::Enter() {
  paused_ = true;
  resumeTimeScale_ = Time::timeScale;
  Time::timeScale = 0.0f;
  WorldGeneration::instance->state = GameState::Pause;
  if (overlay) overlay->SetActive(true);
}

void AwayPause::HoldTimeStill() {
  // Something restored a speed while we wait: that is the speed to come back to.
  if (Time::timeScale != 0.0f) resumeTimeScale_ = Time::timeScale;
  Time::timeScale = 0.0f;
}

void AwayPause::Resume() {
  Input::ForgetPress();
  paused_ = false;
  Time::timeScale = resumeTimeScale_;
  if (WorldGeneration* wg = WorldGeneration::instance; wg && wg->state == GameState::Pause) wg->state = GameState::Game;
  if (overlay) overlay->SetActive(false);
}
