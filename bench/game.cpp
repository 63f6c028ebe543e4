// The whole game, set up as the program sets it up (app/Session: saved
// progress, stand-ins, physics world, the game scene):
//
//   bench_game [Google Benchmark flags]
//     The game-scene reload from one level to the next: the old scene torn
//     down and the new one built (Reload), and the same followed by the new
//     scene's first frame, in which the course is laid out and the biomes in
//     view build their ground and colliders (ReloadAndFirstFrame). A new
//     player (fresh store, level 1) and one whose course starts after 100
//     counted biomes ("IDBiomeStartStatic" = 100).
//
//   bench_game --flight [--size WxH] [--runs N] [--seed S]
//     Frames per second of the real game in a window while the character is
//     in the air: the autoplay bot launches and glides through N runs, and
//     only the frames in which the flight controller is flying and the game
//     is in play are counted. Every frame advances a fixed 1/60 s of game
//     time, so the same frames are drawn on every machine; vsync and the
//     frame target are off so neither caps the figure. Needs a display (run
//     it under xvfb-run on machines without one).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/Session.h"
#include "bench/BenchGame.h"
#include "engine/Input.h"

namespace {

using bench::kFrame;
using bench::ReloadSession;

void SetCounters(benchmark::State& state, const Session& s) {
  state.counters["objects"] = static_cast<double>(s.scene.objectCount());
}

void BM_GameSceneReload(benchmark::State& state) {
  ReloadSession r(static_cast<int>(state.range(0)));
  if (!r.ok) {
    state.SkipWithError("the session did not start");
    return;
  }
  Session& s = r.session;
  s.loop.LoadScene();  // the first load under the memory store
  s.loop.RunFrame(kFrame);
  for (auto _ : state) {
    s.loop.LoadScene();
    state.PauseTiming();
    s.loop.RunFrame(kFrame);  // as in play, the previous scene has run a frame
    state.ResumeTiming();
  }
  SetCounters(state, s);
}
BENCHMARK(BM_GameSceneReload)->ArgName("IDBiomeStartStatic")->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_GameSceneReloadAndFirstFrame(benchmark::State& state) {
  ReloadSession r(static_cast<int>(state.range(0)));
  if (!r.ok) {
    state.SkipWithError("the session did not start");
    return;
  }
  Session& s = r.session;
  s.loop.LoadScene();
  s.loop.RunFrame(kFrame);
  for (auto _ : state) {
    s.loop.LoadScene();
    Input::BeginFrame();
    s.loop.RunFrame(kFrame);
  }
  SetCounters(state, s);
}
BENCHMARK(BM_GameSceneReloadAndFirstFrame)
    ->ArgName("IDBiomeStartStatic")
    ->Arg(0)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

int RunFlight(int argc, char** argv) {
  int width = 540, height = 960, runs = 3;
  unsigned seed = 12345u;
  for (int i = 2; i < argc; i += 2) {
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (value && !std::strcmp(argv[i], "--size") && std::sscanf(value, "%dx%d", &width, &height) == 2) continue;
    if (value && !std::strcmp(argv[i], "--runs") && std::sscanf(value, "%d", &runs) == 1) continue;
    if (value && !std::strcmp(argv[i], "--seed") && std::sscanf(value, "%u", &seed) == 1) continue;
    std::fprintf(stderr, "usage: bench_game --flight [--size WxH] [--runs N] [--seed S]\n");
    return 2;
  }
  if (width <= 0 || height <= 0 || runs <= 0) {
    std::fprintf(stderr, "bench_game: size and runs must be positive\n");
    return 2;
  }
  bench::FlightFrames f;
  std::string error;
  if (!bench::FlyInWindow(width, height, runs, seed, f, error)) {
    std::fprintf(stderr, "bench_game: %s\n", error.c_str());
    return 1;
  }
  const long flightFrames = static_cast<long>(f.seconds.size());
  if (flightFrames == 0) {
    std::fprintf(stderr, "bench_game: no frame in flight over %d frames\n", f.frames);
    return 1;
  }
  double flightSeconds = 0, slowest = 0;
  long triangles = 0;
  for (long i = 0; i < flightFrames; ++i) {
    flightSeconds += f.seconds[static_cast<size_t>(i)];
    slowest = std::max(slowest, f.seconds[static_cast<size_t>(i)]);
    triangles += f.triangles[static_cast<size_t>(i)];
  }
  std::printf("game in flight %dx%d: %.1f fps (%.2f ms/frame mean, %.2f ms slowest), %.1f draw calls/frame, "
              "%.0f triangles/frame over %ld flight frames of %d frames (%d runs)\n",
              f.drawableWidth, f.drawableHeight, flightFrames / flightSeconds, 1000.0 * flightSeconds / flightFrames,
              1000.0 * slowest, static_cast<double>(f.drawCalls) / flightFrames,
              static_cast<double>(triangles) / flightFrames, flightFrames, f.frames, runs);
  return f.botCode;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && !std::strcmp(argv[1], "--flight")) return RunFlight(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
