#pragma once
// The haptics facility: six kinds of feedback, and the switches the settings
// panel uses (initialise, release, cancel, switch off). Requests made while
// switched off or not initialised do nothing.
#include <cstdint>

enum class HapticKind : uint8_t {
  LightImpact,
  MediumImpact,
  HeavyImpact,
  SoftImpact,
  Success,
  Warning,
};

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Init() = 0;
  virtual void Release() = 0;
  /// Stops feedback that is playing now.
  virtual void Cancel() = 0;
  /// The player's vibration switch; off drops every request.
  virtual void SetEnabled(bool on) = 0;
  virtual bool IsEnabled() const = 0;
  virtual void Play(HapticKind kind) = 0;
};
