#pragma once
// Haptics for tests: remembers every request that would have been felt.
#include <vector>

#include "platform/Haptics.h"

class RecordingHaptics : public Haptics {
 public:
  /// Starts initialised and switched on, as a fresh install is.
  RecordingHaptics() = default;
  void Init() override { initialized_ = true; }
  void Release() override { initialized_ = false; }
  void Cancel() override { ++cancels_; }
  void SetEnabled(bool on) override { enabled_ = on; }
  bool IsEnabled() const override { return enabled_; }
  void Play(HapticKind kind) override {
    if (initialized_ && enabled_) played_.push_back(kind);
  }

  const std::vector<HapticKind>& played() const { return played_; }
  int Count(HapticKind kind) const;
  int cancels() const { return cancels_; }
  void Clear() { played_.clear(); }

 private:
  bool initialized_ = true;
  bool enabled_ = true;
  int cancels_ = 0;
  std::vector<HapticKind> played_;
};
