#pragma once
// Haptics on the desktop: a short rumble on the first connected game
// controller, sized by the kind; with no controller, nothing. SDL stays in
// the .cpp.
#include <cstdint>

#include "platform/Haptics.h"

class ControllerHaptics : public Haptics {
 public:
  ControllerHaptics() = default;
  ~ControllerHaptics() override;
  void Init() override;
  void Release() override;
  void Cancel() override;
  void SetEnabled(bool on) override { enabled_ = on; }
  bool IsEnabled() const override { return enabled_; }
  void Play(HapticKind kind) override;

  /// Rumble strength (0..1) of each motor and length in milliseconds of a kind.
  struct Pulse {
    float low, high;
    uint32_t ms;
  };
  static Pulse PulseOf(HapticKind kind);

 private:
  bool OpenController();
  void* controller_ = nullptr;  // SDL_GameController
  bool initialized_ = false;
  bool subsystemOwned_ = false;
  bool enabled_ = true;
};
