#pragma once
// The mix heard through SDL2's audio device (also in the browser). With no
// device to be had the game plays on silently. SDL stays in the .cpp.
#include <cstdint>

#include "platform/MixedAudio.h"

class SdlAudio : public MixedAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  /// Opens the device and starts it; false (logged) when there is none.
  bool Open();

 protected:
  void Lock() override;
  void Unlock() override;

 private:
  static void Fill(void* self, uint8_t* stream, int bytes);
  uint32_t device_ = 0;
};
