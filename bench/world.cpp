// Scene-reload cost of the course: one reload of a scene holding the course
// part of the game scene (scenery sets, start areas, sky, backdrop) and its
// first frame, in which the course is laid out and the biomes in view wake
// and build their ground and colliders. A new player's course (6 biomes) and
// one after 100 counted levels (306 biomes), with a physics world so the
// colliders register as in the game. Also one frame of the course in flight
// and the cost of one biome coming into view.
#include <benchmark/benchmark.h>

#include "content/BiomeTemplates.h"
#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tuning.h"
#include "game/SavedKeys.h"
#include "physics/PhysicsWorld.h"
#include "render/MeshRenderer.h"
#include "render/RenderRegistry.h"
#include "world/BiomeLoadNew.h"

namespace {

void BuildCourseScene(Scene& scene) {
  GameSceneContext ctx(scene);
  // Stand-ins for what the course wires to: the player at the take-off point
  // and an empty landing field.
  ctx.landingField = scene.CreateObject("Landing Field");
  ctx.landingFieldHalfWidth = 42;
  ctx.landingFieldLength = 200;
  BuildCourse(ctx);
  GameObject* player = scene.CreateObject("Player");
  player->transform.SetLocalPosition(Vector3(0, 13, 6));
  if (ctx.biomeLoadNew) ctx.biomeLoadNew->player = &player->transform;
}

void BM_CourseReload(benchmark::State& state) {
  Log::SetQuiet(true);
  auto previous = PlayerPrefs::SetBackend(MakeMemoryStore());
  SavedKeys::IDBiomeStartStatic.Write(static_cast<int32_t>(state.range(0)));
  Time::Reset();
  PhysicsWorld physics;
  Scene scene;
  FrameLoop loop(scene);
  loop.physics = &physics;
  loop.sceneBuilder = BuildCourseScene;
  size_t biomes = 0, objects = 0, shownRenderers = 0;
  for (auto _ : state) {
    loop.LoadScene();
    loop.RunFrame(1.0 / 60.0);
    state.PauseTiming();
    biomes = 0;
    for (BiomeLoadNew* c : scene.FindObjectsOfType<BiomeLoadNew>()) biomes += c->biomes.size();
    objects = scene.objectCount();
    shownRenderers = RenderRegistry::meshRenderers.size();
    state.ResumeTiming();
  }
  state.counters["biomes"] = static_cast<double>(biomes);
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["renderers_shown"] = static_cast<double>(shownRenderers);
  PlayerPrefs::SetBackend(std::move(previous));
}
BENCHMARK(BM_CourseReload)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

// A frame of the course in flight: the window over the biomes and the
// follow-ups, with the player moving forward at flight speed.
void BM_CourseFrame(benchmark::State& state) {
  Log::SetQuiet(true);
  auto previous = PlayerPrefs::SetBackend(MakeMemoryStore());
  SavedKeys::IDBiomeStartStatic.Write(static_cast<int32_t>(state.range(0)));
  Time::Reset();
  Scene scene;
  FrameLoop loop(scene);
  loop.sceneBuilder = BuildCourseScene;
  loop.LoadScene();
  loop.RunFrame(1.0 / 60.0);
  BiomeLoadNew* course = scene.FindObjectsOfType<BiomeLoadNew>().front();
  float z = 6;
  for (auto _ : state) {
    z += 0.6f;
    if (z > 1200) z = 6;
    course->player->SetLocalPosition(Vector3(course->player->localPosition.x, course->player->localPosition.y, z));
    loop.RunFrame(1.0 / 60.0);
  }
  PlayerPrefs::SetBackend(std::move(previous));
}
BENCHMARK(BM_CourseFrame)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

// One biome coming into view in flight: it wakes, builds its terrain tile and
// joins the physics world at the next step (the hitch the window can cause).
void BM_BiomeComesIntoView(benchmark::State& state) {
  Log::SetQuiet(true);
  Time::Reset();
  PhysicsWorld physics;
  Scene scene;
  BiomeBuildContext bc;
  bc.sceneryMaterial = MakeMaterial(ShaderKind::LitOpaque);
  bc.noHoles = scene.CreateObject("No Holes")->handle();
  const Template biome = MakeBiomeTemplate(bc, BiomeLook::Of(BiomeKind::Forest, Tuning::Get()), 1);
  for (auto _ : state) {
    state.PauseTiming();
    GameObject* copy = nullptr;
    {
      Scene::CreationScope scope(scene);
      copy = scene.Instantiate(biome);
      copy->SetActive(false);
    }
    state.ResumeTiming();
    copy->SetActive(true);
    physics.Step(0.02f);
    state.PauseTiming();
    scene.DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BiomeComesIntoView)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
