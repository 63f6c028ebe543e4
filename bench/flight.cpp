// Cost of a frame of the flight scene (character, launch site, power bar,
// camera rig, plain ground) while the character glides and the finger steers:
// steering, floor probe, flight money, camera, trails and one physics step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "content/GameScene.h"
#include "content/GameSceneContext.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SplineProjector.h"
#include "engine/Time.h"
#include "flight/ControllerFly.h"
#include "game/PhysicsLayers.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace {

void BM_FlightFrame(benchmark::State& state) {
  Log::SetQuiet(true);
  Time::Reset();
  Input::Reset();
  PlayerPrefs::SetBackend(MakeMemoryStore());
  PhysicsLayers::ApplyCollisionMatrix();
  auto physics = std::make_unique<PhysicsWorld>();
  physics->SetGravity(Vector3(0, -45, 0));
  Scene scene;
  FrameLoop loop(scene);
  loop.physics = physics.get();
  GameSceneContext ctx(scene);
  BuildFlight(ctx);
  ControllerFly* fly = ctx.controllerFly;
  loop.RunFrame(1.0 / 60.0);
  // Airborne, high above the ground, steering with the finger held aside.
  fly->splineProjector->ClearTarget();
  fly->rb->isKinematic = false;
  fly->transform()->SetPosition(Vector3(0, 400, 0));
  fly->rb->velocity = Vector3(0, 0, 45);
  fly->onFly = true;
  fly->turningFactor = 0.2f;
  Input::PointerDown(Vector2(270, 400));
  Input::BeginFrame();
  loop.RunFrame(1.0 / 60.0);
  int frame = 0;
  for (auto _ : state) {
    Input::PointerMove(Vector2(270 + 200 * std::sin(frame++ * 0.05f), 400));
    Input::BeginFrame();
    loop.RunFrame(1.0 / 60.0);
    // Keep it in the air however long the run.
    if (fly->transform()->position().y < 100) fly->transform()->SetPosition(Vector3(0, 400, 0));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FlightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
