#pragma once
// What the whole-game benchmarks share: a scratch data folder, a headless
// session on a memory store with a chosen course length, whether the
// character is in the air, and the game played by the bot in a window with
// the frames in flight timed.
#include <stdlib.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "app/AppOptions.h"
#include "app/Session.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "flight/ControllerFly.h"
#include "game/GameTypes.h"
#include "game/SavedKeys.h"
#include "game/WorldGeneration.h"
#include "platform/DataFolder.h"
#include "platform/ImGuiSupport.h"
#include "platform/Services.h"
#include "platform/SqliteStore.h"
#include "platform/Window.h"
#include "render/Renderer.h"

namespace bench {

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

// The first level flown on the normal course (the levels before it have
// short courses of their own): the level the goal figures are taken at.
constexpr int kCourseLevel = 3;

// Puts a saved level and course count in a data folder's store before a
// session opens it, so its first scene is built for them.
inline bool SeedProgress(const std::string& folder, int level, int biomeStart) {
  if (level <= 0 && biomeStart <= 0) return true;
  auto opened = SqliteStore::Open(DataFolder::ProgressFile(folder).string());
  if (!opened.store) return false;
  if (level > 0) opened.store->SetInt(std::string(SavedKeys::LevelIdText.name), level);
  if (biomeStart > 0) opened.store->SetInt(std::string(SavedKeys::IDBiomeStartStatic.name), biomeStart);
  return true;
}

// A headless session on the game scene with its progress in a fresh memory
// store, holding `biomeStart` as the saved course start and `level` as the
// level. The scene the session loaded at start-up read the scratch store;
// every reload after this reads the memory store. With `autoplay` > 0 the bot
// plays that many runs.
struct ReloadSession {
  explicit ReloadSession(int biomeStart, int autoplay = 0, std::FILE* botOut = stdout, int level = 0) {
    Log::SetQuiet(true);
    AppOptions options;
    options.headless = true;
    options.seed = 12345u;
    options.autoplay = autoplay;
    options.dataDir = folder.path();
    session.autoplayOut = botOut;
    std::string error;
    int exitCode = 0;
    ok = !folder.path().empty() && session.Init(options, error, exitCode);
    if (!ok) return;
    PlayerPrefs::SetBackend(MakeMemoryStore());
    if (biomeStart > 0) SavedKeys::IDBiomeStartStatic.Write(biomeStart);
    if (level > 0) SavedKeys::LevelIdText.Write(level);
  }
  ~ReloadSession() { Services::Reset(); }
  ScratchFolder folder;
  Session session;
  bool ok = false;
};

// The character is in the air and the game is in play.
inline bool Airborne() {
  const ControllerFly* fly = ControllerFly::controller;
  const WorldGeneration* wg = WorldGeneration::instance;
  return fly && fly->onFly && wg && wg->state == GameState::Game;
}

// The frames in flight of a windowed bot run: wall seconds and what the
// renderer drew, one entry per frame.
struct FlightFrames {
  std::vector<double> seconds;
  /// Processor seconds of each frame in flight: of the whole process (the
  /// game's thread and the GL driver's threads together) and of the game's
  /// thread alone. Unlike wall time, not stretched by other work on a shared machine.
  std::vector<double> processSeconds, threadSeconds;
  std::vector<int> triangles;
  long drawCalls = 0;
  int frames = 0;  ///< all frames of the run, in flight or not
  int drawableWidth = 0, drawableHeight = 0;
  int botCode = 1;
};

// The real game in a window while the bot launches and glides through `runs`
// runs. Every frame advances a fixed 1/60 s of game time, so the same frames
// are drawn on every machine; vsync and the frame target are off so neither
// caps the figure. The player starts at `level` (0: a new player).
// `afterFrame`, when given, is asked after every frame
// whether to go on; `afterRun` is called with the window still open (for a
// reference draw in the same context). False with `error` when no window.
inline bool FlyInWindow(int width, int height, int runs, unsigned seed, FlightFrames& out, std::string& error,
                        const std::function<void(Window&)>& afterRun = {},
                        const std::function<bool()>& afterFrame = {}, int level = 0) {
  Log::SetQuiet(true);
  ScratchFolder folder;
  if (folder.path().empty() || !SeedProgress(folder.path(), level, 0)) {
    error = "cannot make a scratch data folder";
    return false;
  }
  AppOptions options;
  options.width = width;
  options.height = height;
  options.autoplay = runs;
  options.seed = seed;
  options.dataDir = folder.path();
  Session s;
  s.autoplayOut = stderr;  // the bot's run lines stay apart from the figures
  int exitCode = 1;
  if (!s.Init(options, error, exitCode)) return false;

  WindowOptions wo;
  wo.width = width;
  wo.height = height;
  wo.vsync = false;  // measure the game, not the display
  auto window = Window::Open(wo, error);
  if (!window || !Renderer::Init(error) ||
      !ImGuiSupport::InitForWindow(window->nativeWindow(), window->glContext())) {
    if (error.empty()) error = "cannot start the ImGui backends";
    return false;
  }
  out.seconds.reserve(static_cast<size_t>(runs) * 1000);
  out.triangles.reserve(static_cast<size_t>(runs) * 1000);
  out.processSeconds.reserve(static_cast<size_t>(runs) * 1000);
  out.threadSeconds.reserve(static_cast<size_t>(runs) * 1000);
  using Clock = std::chrono::steady_clock;
  auto cpu = [](clockid_t which) {
    timespec t{};
    clock_gettime(which, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
  };
  int frame = 0;
  for (; !s.Done(frame); ++frame) {
    const auto t0 = Clock::now();
    const double process0 = cpu(CLOCK_PROCESS_CPUTIME_ID), thread0 = cpu(CLOCK_THREAD_CPUTIME_ID);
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
    if (afterFrame && !afterFrame()) {
      ++frame;
      break;
    }
    if (!airborne) continue;
    out.seconds.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    out.processSeconds.push_back(cpu(CLOCK_PROCESS_CPUTIME_ID) - process0);
    out.threadSeconds.push_back(cpu(CLOCK_THREAD_CPUTIME_ID) - thread0);
    out.triangles.push_back(stats.triangles);
    out.drawCalls += stats.drawCalls;
  }
  out.frames = frame;
  out.botCode = s.Finish();
  out.drawableWidth = window->drawableWidth();
  out.drawableHeight = window->drawableHeight();
  if (afterRun) afterRun(*window);
  ImGuiSupport::ShutdownWindow();
  Renderer::Shutdown();
  Services::Reset();
  return true;
}

}  // namespace bench
