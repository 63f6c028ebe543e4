#include "flight/FlightSounds.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "flight/ControllerFly.h"
#include "game/WorldGeneration.h"
#include "physics/Rigidbody.h"
#include "platform/Audio.h"
#include "platform/Services.h"

void FlightSounds::Start() {
  if (!fly) fly = ControllerFly::controller;
}

FlightSounds::Wind FlightSounds::WindFor(float speed, bool wingsOpen) const {
  const float s = loudestSpeed > 0 ? std::clamp(speed / loudestSpeed, 0.0f, 1.0f) : 0.0f;
  // Open wings catch the air: a fuller, lower rush.
  return {s * (wingsOpen ? 0.9f : 0.6f), (0.6f + 0.9f * s) * (wingsOpen ? 0.85f : 1.0f)};
}

void FlightSounds::LateUpdate() {
  const WorldGeneration* wg = WorldGeneration::instance;
  const bool inFlight = fly && wg && wg->state == GameState::Game && fly->onFly && !fly->onJump;
  // The wings open under the same conditions the flight controller opens them.
  const bool open = inFlight && fly->onMovement && fly->onControll && !fly->onFloor && Input::GetMouseButton(0);
  if (open != wingsOpen_) {
    // The end of a flight folds them unheard: the landing speaks for itself.
    if (inFlight) Services::audio().Play(open ? SoundEffect::WingsOpen : SoundEffect::WingsClose);
    wingsOpen_ = open;
  }
  const float speed = inFlight && fly->rb ? std::sqrt(fly->rb->sqrSpeed()) : 0.0f;
  const Wind w = WindFor(speed, open);
  // Only a change worth hearing goes to the mixer.
  if (std::fabs(w.loudness - lastLoudness_) < 0.01f && w.loudness > 0.0f) return;
  if (w.loudness == 0.0f && lastLoudness_ == 0.0f) return;
  lastLoudness_ = w.loudness;
  Services::audio().SetWind(w.loudness, w.pitch);
}

void FlightSounds::OnDisable() {
  Services::audio().SetWind(0.0f, 1.0f);
  lastLoudness_ = 0.0f;
}
