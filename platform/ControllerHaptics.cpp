/*
 * Plays feedback as SDL rumble on one game controller at a time. Init starts SDL's controller
 * subsystem if it is not yet running and tries to open a controller; Play checks that it is still
 * attached, looks for another if not, then sends the pulse for the kind. Release undoes this and
 * allows a new Init.
 */
#include "platform/ControllerHaptics.h"

#include <SDL.h>

#include "engine/Log.h"

ControllerHaptics::~ControllerHaptics() { Release(); }

ControllerHaptics::Pulse ControllerHaptics::PulseOf(HapticKind kind) {
  switch (kind) {
    case HapticKind::LightImpact: return {0.15f, 0.35f, 30};
    case HapticKind::MediumImpact: return {0.35f, 0.55f, 45};
    case HapticKind::HeavyImpact: return {0.7f, 0.8f, 70};
    case HapticKind::SoftImpact: return {0.25f, 0.1f, 50};
    case HapticKind::Success: return {0.3f, 0.7f, 120};
    case HapticKind::Warning: return {0.8f, 0.4f, 160};
  }
  // Reached only by a value outside the enum; a zero pulse is silent.
  return {0, 0, 0};
}

void ControllerHaptics::Init() {
  if (initialized_) return;
  // Set before SDL is tried, so a failed start is not repeated until Release clears it.
  initialized_ = true;
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      Log::Info("Haptics: no game controller support ({}); feedback is off.", SDL_GetError());
      return;
    }
    subsystemOwned_ = true;
  }
  OpenController();
}

bool ControllerHaptics::OpenController() {
  if (controller_) {
    if (SDL_GameControllerGetAttached(static_cast<SDL_GameController*>(controller_))) return true;
    // A detached controller is closed before the search, so its handle is not leaked.
    SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
    controller_ = nullptr;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
      controller_ = c;
      Log::Info("Haptics: rumble on {}", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "a game controller");
      return true;
    }
  }
  return false;
}

void ControllerHaptics::Release() {
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
  controller_ = nullptr;
  // Quits only what Init started, and only after the controller is closed.
  if (subsystemOwned_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  subsystemOwned_ = false;
  initialized_ = false;
}

void ControllerHaptics::Cancel() {
  if (controller_) SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller_), 0, 0, 0);
}

void ControllerHaptics::Play(HapticKind kind) {
  if (!initialized_ || !enabled_) return;
  // A controller plugged in after start-up is picked up on the next request.
  if (!OpenController()) return;
  const Pulse p = PulseOf(kind);
  // Scales 0..1 to SDL's 16-bit range, dropping the fraction: 0.15 becomes 9830.
  SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller_), static_cast<Uint16>(p.low * 0xFFFF),
                           static_cast<Uint16>(p.high * 0xFFFF), p.ms);
}
