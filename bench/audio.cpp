// The mixer's cost per frame: one 60 fps frame of samples (735 at 44.1 kHz)
// with the wind blowing and 0, 4 or all 16 effects sounding at once.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/MixedAudio.h"

namespace {

void BM_MixerFrame(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  MixedAudio audio;
  audio.SetWind(0.7f, 1.1f);
  std::vector<float> frame(SoundBank::kRate / 60);
  int rendered = 0;
  for (auto _ : state) {
    // Keep the effects sounding: start them again before they end.
    if (rendered % 20 == 0)
      for (int v = 0; v < voices; ++v) audio.Play(static_cast<SoundEffect>(v % kSoundEffectCount), 1.0f + 0.05f * v, 0.5f);
    audio.Render(frame.data(), static_cast<int>(frame.size()));
    benchmark::DoNotOptimize(frame.data());
    ++rendered;
  }
  state.SetLabel("one 1/60 s frame of samples");
}
BENCHMARK(BM_MixerFrame)->Arg(0)->Arg(4)->Arg(16);

// The synthesis of every effect, done once at start.
void BM_SynthesiseSoundBank(benchmark::State& state) {
  for (auto _ : state) {
    SoundBank bank;
    benchmark::DoNotOptimize(&bank);
  }
}
BENCHMARK(BM_SynthesiseSoundBank)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
