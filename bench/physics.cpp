// Cost of one physics step in a landing-field-sized world: a fast character
// sphere, 200 trigger volumes along its line and ten 64 x 64-quad terrain tiles.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "physics/BoxCollider.h"
#include "physics/MeshCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

namespace {

// Height is a sine in x times a cosine in z, whose phase is offset by index * n: row 64 of tile 0
// and row 0 of tile 1 both use 64, so neighbouring tiles meet without a step. x is centred on the
// origin, z starts at 0.
MeshPtr Tile(int n, float d, int index) {
  auto mesh = std::make_shared<Mesh>();
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x)
      mesh->vertices.emplace_back((x - n / 2) * d, -std::sin(x * 0.3f) * std::cos((z + index * n) * 0.2f) * 2.0f, z * d);
  const uint32_t row = n + 1;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const uint32_t i = z * row + x;
      // Both triangles run +z before +x, so their edge cross product points up (+y).
      mesh->triangles.insert(mesh->triangles.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
    }
  return mesh;
}

void BM_PhysicsStepFastCharacter(benchmark::State& state) {
  Time::Reset();
  Scene scene;
  PhysicsWorld world;
  world.SetGravity(Vector3(0, -45, 0));
  constexpr int kQuads = 64;
  constexpr float kSpacing = 2.0f;
  const float tileLength = kQuads * kSpacing;
  for (int i = 0; i < 10; ++i) {
    GameObject* g = scene.CreateObject("Tile");
    g->SetLayer(8);
    g->tag = "Plane";
    g->transform.SetLocalPosition(Vector3(0, 0, i * tileLength));
    g->AddComponent<MeshCollider>()->SetSharedMesh(Tile(kQuads, kSpacing, i));
  }
  for (int i = 0; i < 200; ++i) {
    GameObject* g = scene.CreateObject("Zone");
    g->SetLayer(13);
    // Five columns, x = -12 to 12; only the middle one (i % 5 == 2) lies on the player's line at x
    // = 0, a zone every 30 units.
    g->transform.SetLocalPosition(Vector3((i % 5) * 6.0f - 12.0f, 4.0f, 10.0f + i * 6.0f));
    auto* b = g->AddComponent<BoxCollider>();
    b->SetSize(Vector3(3, 3, 1));
    b->SetIsTrigger(true);
  }
  GameObject* player = scene.CreateObject("Player");
  player->SetLayer(9);
  auto* rb = player->AddComponent<Rigidbody>();
  // Keeps the flight level at y = 4, clear of the terrain, which peaks at 2.
  rb->useGravity = false;
  player->AddComponent<SphereCollider>()->SetRadius(0.5f);
  auto* feet = player->AddComponent<SphereCollider>();
  feet->SetRadius(0.7f);
  feet->SetIsTrigger(true);

  const float dt = 0.02f;
  int steps = 0;
  for (auto _ : state) {
    // Fly the length of the course at 250 units/s, then start again.
    if (steps % 250 == 0) player->transform.SetLocalPosition(Vector3(0, 4.0f, 0));
    // Set again before each step, so no change from the last one carries over. At 0.02 s a step
    // covers 5 units, more than a zone's depth plus the feet sphere's diameter.
    rb->velocity = Vector3(0, 0, 250);
    world.Step(dt);
    ++steps;
  }
  state.counters["colliders"] = world.colliderCount();
}
BENCHMARK(BM_PhysicsStepFastCharacter)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
