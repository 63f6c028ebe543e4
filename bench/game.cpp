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

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/AppOptions.h"
#include "app/Session.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "flight/ControllerFly.h"
#include "game/GameTypes.h"
#include "game/SavedKeys.h"
#include "game/WorldGeneration.h"
#include "platform/ImGuiSupport.h"
#include "platform/Services.h"
#include "platform/Window.h"
#include "render/Renderer.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A data folder of its own for one set-up, removed afterwards, so a bench run
// never reads or changes a player's saved progress.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench_game_XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A headless session on the game scene with its progress in a fresh memory
// store, holding `biomeStart` as the saved course start. The scene the
// session loaded at start-up read the scratch store; every reload after this
// reads the memory store.
struct ReloadSession {
  explicit ReloadSession(int biomeStart) {
    Log::SetQuiet(true);
    AppOptions options;
    options.headless = true;
    options.seed = 12345u;
    options.dataDir = folder.path();
    std::string error;
    int exitCode = 0;
    ok = !folder.path().empty() && session.Init(options, error, exitCode);
    if (!ok) return;
    PlayerPrefs::SetBackend(MakeMemoryStore());
    if (biomeStart > 0) SavedKeys::IDBiomeStartStatic.Write(biomeStart);
  }
  ~ReloadSession() { Services::Reset(); }
  ScratchFolder folder;
  Session session;
  bool ok = false;
};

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

bool Airborne() {
  const ControllerFly* fly = ControllerFly::controller;
  const WorldGeneration* wg = WorldGeneration::instance;
  return fly && fly->onFly && wg && wg->state == GameState::Game;
}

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
  Log::SetQuiet(true);
  ScratchFolder folder;
  if (folder.path().empty()) {
    std::fprintf(stderr, "bench_game: cannot make a scratch data folder\n");
    return 1;
  }
  AppOptions options;
  options.width = width;
  options.height = height;
  options.autoplay = runs;
  options.seed = seed;
  options.dataDir = folder.path();
  Session s;
  s.autoplayOut = stderr;  // the bot's run lines stay apart from the figures
  std::string error;
  int exitCode = 1;
  if (!s.Init(options, error, exitCode)) {
    std::fprintf(stderr, "bench_game: %s\n", error.c_str());
    return exitCode;
  }

  WindowOptions wo;
  wo.width = width;
  wo.height = height;
  wo.vsync = false;  // measure the game, not the display
  auto window = Window::Open(wo, error);
  if (!window || !Renderer::Init(error) ||
      !ImGuiSupport::InitForWindow(window->nativeWindow(), window->glContext())) {
    std::fprintf(stderr, "bench_game: %s\n", error.c_str());
    return 1;
  }

  using Clock = std::chrono::steady_clock;
  long flightFrames = 0, drawCalls = 0, triangles = 0;
  double flightSeconds = 0, slowest = 0;
  int frame = 0;
  for (; !s.Done(frame); ++frame) {
    const auto t0 = Clock::now();
    if (!window->PollEvents()) break;
    s.BeforeFrame(frame);
    ImGuiSupport::NewFrame(static_cast<float>(kFrame));
    s.loop.Tick(kFrame);
    // The frame shows flight when the character is in the air after this
    // frame's game step; the state is read before the end of the frame,
    // which may reload the scene.
    const bool airborne = Airborne();
    Renderer::RenderFrame();
    const RenderStats stats = Renderer::stats();
    Renderer::RunOverlays();
    ImGuiSupport::Render();
    // The game-flow controller asks for 60 fps on every scene load; the
    // bench lifts the cap again before each swap.
    Application::targetFrameRate = -1;
    window->SwapBuffers();
    s.loop.EndFrame();
    s.AfterFrame();
    if (!airborne) continue;
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    ++flightFrames;
    flightSeconds += seconds;
    if (seconds > slowest) slowest = seconds;
    drawCalls += stats.drawCalls;
    triangles += stats.triangles;
  }
  const int botCode = s.Finish();
  const int drawW = window->drawableWidth(), drawH = window->drawableHeight();
  ImGuiSupport::ShutdownWindow();
  Renderer::Shutdown();
  Services::Reset();
  if (flightFrames == 0) {
    std::fprintf(stderr, "bench_game: no frame in flight over %d frames\n", frame);
    return 1;
  }
  std::printf("game in flight %dx%d: %.1f fps (%.2f ms/frame mean, %.2f ms slowest), %.1f draw calls/frame, "
              "%.0f triangles/frame over %ld flight frames of %d frames (%d runs)\n",
              drawW, drawH, flightFrames / flightSeconds, 1000.0 * flightSeconds / flightFrames, 1000.0 * slowest,
              static_cast<double>(drawCalls) / flightFrames, static_cast<double>(triangles) / flightFrames,
              flightFrames, frame, runs);
  return botCode;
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
