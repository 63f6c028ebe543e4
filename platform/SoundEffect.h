#pragma once
// The game's sound effects. Each is synthesised at start (SoundBank) and
// played at the moment the game already marks with a haptic or an event.
#include <cstdint>

enum class SoundEffect : uint8_t {
  PowerTick,      ///< the power bar sweeps past a step
  LaunchWhoosh,   ///< the throw into the air
  WingsOpen,
  WingsClose,
  CountTick,      ///< one step of a reward count-up (pitch rises with the count)
  Coin,           ///< a coin or bonus value picked up in flight
  HoleFlash,      ///< a landing target lights up
  LandingThump,   ///< the character meets the ground
  Fanfare,        ///< the level is passed (brighter for higher multipliers)
  LossSting,      ///< the run is lost
  ButtonTap,
  PurchaseChime,  ///< money spent on a cart or a skin
  SkinReveal,     ///< a new skin is shown
  Count
};

constexpr int kSoundEffectCount = static_cast<int>(SoundEffect::Count);
