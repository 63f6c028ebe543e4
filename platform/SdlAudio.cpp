/*
 * Opens an SDL output device and feeds it from the mixer: SDL calls Fill on its audio thread,
 * which passes the buffer on to Render as floats. Lock and Unlock hold that callback off, and do
 * nothing without a device.
 */
#include "platform/SdlAudio.h"

#include <SDL.h>

#include "engine/Log.h"

bool SdlAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error("No sound: cannot start SDL audio ({})", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = SoundBank::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;  // about 23 ms: short enough for taps to feel immediate
  want.callback = [](void* self, Uint8* stream, int bytes) { Fill(self, stream, bytes); };
  want.userdata = this;
  SDL_AudioSpec got{};
  // Allowing no changes (the last 0) makes SDL convert for the hardware, so Render can count on
  // 44100 Hz mono floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device_ == 0) {
    Log::Error("No sound: cannot open an audio device ({})", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  Log::Info("Sound: {} Hz, {} samples a buffer", got.freq, got.samples);
  return true;
}

SdlAudio::~SdlAudio() {
  if (device_ == 0) return;
  // Closing ends the callbacks before the MixedAudio part they use is destroyed.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Fill(void* self, uint8_t* stream, int bytes) {
  static_cast<SdlAudio*>(self)->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void SdlAudio::Lock() {
  if (device_) SDL_LockAudioDevice(device_);
}
void SdlAudio::Unlock() {
  if (device_) SDL_UnlockAudioDevice(device_);
}
