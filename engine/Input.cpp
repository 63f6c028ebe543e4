/*
 * Turns events fed between frames into flags that last one frame: feeders set pending flags, and
 * BeginFrame moves them to the ones the game queries. The held state changes at once, without
 * waiting for BeginFrame.
 */
#include "engine/Input.h"

void Input::BeginFrame() {
  down_ = pendingDown_;
  up_ = pendingUp_;
  if (claimed_ && up_) {
    // The overlay's press is over; the game never saw it begin.
    up_ = false;
    claimed_ = false;
  }
  pendingDown_ = pendingUp_ = false;
  keysDown_ = pendingKeys_;
  pendingKeys_.fill(false);
}

void Input::PointerDown(Vector2 pos) {
  if (!Accept({InputEvent::Kind::Down, pos})) return;
  position_ = pos;
  if (!held_) pendingDown_ = true;
  held_ = true;
}

void Input::PointerUp(Vector2 pos) {
  if (!Accept({InputEvent::Kind::Up, pos})) return;
  position_ = pos;
  // A lift with no press held, as after ForgetPress, reports nothing.
  if (held_) pendingUp_ = true;
  held_ = false;
}

void Input::KeyDown(KeyCode k) {
  if (!Accept({InputEvent::Kind::KeyDown, {0, 0}, k})) return;
  // A repeated event for a key still held is not a new press.
  if (!keysHeld_[static_cast<size_t>(k)]) pendingKeys_[static_cast<size_t>(k)] = true;
  keysHeld_[static_cast<size_t>(k)] = true;
}

void Input::ClaimPointer() {
  if (!down_) return;
  down_ = false;
  if (up_) up_ = false;  // pressed and let go within the frame
  else claimed_ = true;
}

void Input::Reset() {
  down_ = held_ = up_ = pendingDown_ = pendingUp_ = claimed_ = false;
  position_ = {0, 0};
  keysDown_.fill(false);
  keysHeld_.fill(false);
  pendingKeys_.fill(false);
}
