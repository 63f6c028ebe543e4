// Cost of the landing field: building it (meshes, colliders, holes) as every
// scene load does, and one frame of its per-frame work (magnets, label fades,
// the disc, trigger checks) with the player flying over it.
#include <benchmark/benchmark.h>

#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "flight/ControllerFly.h"
#include "game/PhysicsLayers.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

namespace {

void BM_BuildLandingField(benchmark::State& state) {
  Log::SetQuiet(true);
  PhysicsWorld world;
  for (auto _ : state) {
    Scene scene;
    GameSceneContext ctx(scene);
    {
      Scene::CreationScope scope(scene);
      BuildLandingField(ctx);
    }
    benchmark::DoNotOptimize(ctx.landingField);
    state.counters["objects"] = static_cast<double>(scene.objectCount());
  }
}
BENCHMARK(BM_BuildLandingField)->Unit(benchmark::kMillisecond);

void BM_LandingFieldFrame(benchmark::State& state) {
  Log::SetQuiet(true);
  Time::Reset();
  PhysicsLayers::ApplyCollisionMatrix();
  PhysicsWorld world;
  Scene scene;
  FrameLoop loop(scene);
  loop.physics = &world;
  GameSceneContext ctx(scene);
  Rigidbody* rb;
  GameObject* player;
  {
    Scene::CreationScope scope(scene);
    player = scene.CreateObject("Player");
    player->tag = "Player";
    player->SetLayer(PhysicsLayers::Player);
    rb = player->AddComponent<Rigidbody>();
    rb->useGravity = false;
    player->AddComponent<SphereCollider>()->SetRadius(0.5f);
    player->AddComponent<ControllerFly>()->rb = rb;
    BuildLandingField(ctx);
  }
  const Vector3 start = ctx.landingField->transform.position() + Vector3(0, 6, 0);
  player->transform.SetPosition(start);
  for (auto _ : state) {
    // Low over the field, so the magnets and fades have work to do.
    rb->velocity = Vector3(3, 0, 40);
    if (player->transform.position().z > start.z + ctx.landingFieldLength) player->transform.SetPosition(start);
    loop.RunFrame(1.0 / 60.0);
  }
}
BENCHMARK(BM_LandingFieldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
