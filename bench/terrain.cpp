// Cost of building ground tiles: one 64 x 64 tile with and without holes nearby,
// and the flat-shaded copy on its own.
#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "world/TerrainGenerator.h"

namespace {

// Sets up one terrain tile with a chosen number of holes under a shared parent, for timing the
// tile's generation and the flat copy of its mesh. The holes run diagonally from (-20, 30) in
// steps of 10 in x and 7 in z, so the fifth is at (20, 58) and the twentieth at (170, 163).
struct TileBench {
  explicit TileBench(int holeCount) {
    Log::SetQuiet(true);
    GameObject* holes = scene.CreateObject("Holes");
    for (int i = 0; i < holeCount; ++i)
      scene.CreateObject("Hole", &holes->transform)->transform.SetPosition(Vector3(-20.0f + 10.0f * i, 0, 30.0f + 7.0f * i));
    GameObject* obj = scene.CreateObject("Tile");
    tile = obj->AddComponent<TerrainGenerator>();
    tile->holesParent = holes->handle();
    tile->maxDistToHole = 12.0f;
  }
  Scene scene;
  TerrainGenerator* tile = nullptr;
};

void BM_BuildTile64(benchmark::State& state) {
  TileBench b(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    b.tile->Generate(64, 1.0f, 3.0f, 2.5f, 2.5f);
    benchmark::DoNotOptimize(b.tile->mesh.get());
  }
  // 64 quads a side need 65 vertices a side, 4225 in all.
  state.counters["vertices"] = 65.0 * 65.0;
}
BENCHMARK(BM_BuildTile64)->Arg(0)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_FlatCopy64(benchmark::State& state) {
  TileBench b(0);
  // Generated once outside the loop, so only the flat copy is timed.
  b.tile->Generate(64, 1.0f, 3.0f, 2.5f, 2.5f);
  for (auto _ : state) benchmark::DoNotOptimize(TerrainGenerator::BuildFlatMesh(*b.tile->mesh).get());
}
BENCHMARK(BM_FlatCopy64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
