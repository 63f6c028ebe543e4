// Game flow costs per frame: a flight-money payment with its pop-up (paid
// many times a second in a long flight), and one headless frame of the whole
// game scene in the menu and during the passed panel's count-up.
#include <benchmark/benchmark.h>

#include "content/GameScene.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/WorldGeneration.h"
#include "physics/PhysicsWorld.h"
#include "platform/LocalPublisherServices.h"
#include "platform/Services.h"

namespace {

struct World {
  World() {
    Log::SetQuiet(true);
    Time::Reset();
    Input::Reset();
    MainThreadQueue::Clear();
    PlayerPrefs::SetBackend(MakeMemoryStore());
    Services::SetPublisher(std::make_unique<LocalPublisherServices>());
    loop.physics = &physics;
    loop.sceneBuilder = BuildGameScene;
    loop.LoadScene();
    for (int i = 0; i < 60; ++i) Frame();
  }
  ~World() {
    MainThreadQueue::Clear();
    Services::Reset();
  }
  void Frame() {
    Input::BeginFrame();
    loop.RunFrame(1.0 / 60.0);
  }
  PhysicsWorld physics;
  Scene scene;
  FrameLoop loop{scene};
};

void BM_AddMoneyWithPopUp(benchmark::State& state) {
  World w;
  WorldGeneration* wg = WorldGeneration::instance;
  wg->StartGame();
  for (int i = 0; i < 64; ++i) wg->AddMoney(0.1f);  // the pop-up pool is full
  for (auto _ : state) {
    wg->AddMoney(0.1f);
    benchmark::DoNotOptimize(wg->countMoneyLocal);
  }
  state.counters["objects"] = static_cast<double>(w.scene.objectCount());
}
BENCHMARK(BM_AddMoneyWithPopUp);

void BM_SceneFrameInMenu(benchmark::State& state) {
  World w;
  for (auto _ : state) w.Frame();
}
BENCHMARK(BM_SceneFrameInMenu)->Unit(benchmark::kMicrosecond);

void BM_SceneFrameDuringCountUp(benchmark::State& state) {
  World w;
  WorldGeneration* wg = WorldGeneration::instance;
  wg->StartGame();
  wg->countMoneyLocal = 1e6f;
  wg->LevelPassed(5, Color::White());
  int frames = 0;
  for (auto _ : state) {
    w.Frame();
    if (++frames == 120) {  // stay inside the count-up
      state.PauseTiming();
      wg = WorldGeneration::instance;
      wg->state = GameState::Game;
      wg->LevelPassed(5, Color::White());
      frames = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_SceneFrameDuringCountUp)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
