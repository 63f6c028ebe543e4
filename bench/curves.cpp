// Costs of the curve and path operations the launch and flight read every frame.
#include <benchmark/benchmark.h>

#include "engine/AnimationCurve.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SplinePath.h"
#include "engine/SplineProjector.h"

namespace {

// Keys sit one unit apart, so the curve spans 0 to n - 1. The values repeat 0, 2, 4, 1, 3: key 3
// gets 21 % 5 = 1.
AnimationCurve CurveWithKeys(int n) {
  std::vector<Keyframe> keys;
  for (int i = 0; i < n; ++i) keys.push_back(Keyframe{static_cast<float>(i), static_cast<float>((i * 7) % 5), 0, 0});
  return AnimationCurve::Smooth(std::move(keys));
}

void BM_CurveEvaluate(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const AnimationCurve c = CurveWithKeys(n);
  float t = 0, sum = 0;
  // About 997 steps cross the whole curve whatever the key count, so every size is read from end
  // to end. With 4 keys a step is 3 / 997, about 0.003. Needs n of at least 2, or t would stand
  // still.
  const float step = static_cast<float>(n - 1) / 997.0f;
  for (auto _ : state) {
    sum += c.Evaluate(t);
    t += step;
    if (t > static_cast<float>(n - 1)) t = 0;
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_CurveEvaluate)->Arg(2)->Arg(4)->Arg(16)->Arg(128);

// A launch path of a few bends, about 60 units long, under a parent.
struct PathScene {
  // Built before the timed loop, so its cost stays out of the figures.
  PathScene() {
    GameObject* level = scene.CreateObject("level");
    level->transform.SetLocalPosition(Vector3(0, 0, 30));
    GameObject* obj = scene.CreateObject("path", &level->transform);
    path = obj->AddComponent<SplinePath>();
    path->SetPoints({{0, 5, 0}, {1, 4, 10}, {-2, 2, 22}, {2, 1, 35}, {0, 2, 48}, {0, 4, 58}});
    GameObject* character = scene.CreateObject("character");
    projector = scene.CreateObject("projector")->AddComponent<SplineProjector>();
    projector->spline = path;
    projector->SetTarget(&character->transform);
  }
  Scene scene;
  SplinePath* path = nullptr;
  SplineProjector* projector = nullptr;
};

void BM_SplineEvaluate(benchmark::State& state) {
  PathScene s;
  float p = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.path->Evaluate(p));
    // About 730 calls make one pass from start to end.
    p += 0.00137f;
    if (p > 1) p = 0;
  }
}
BENCHMARK(BM_SplineEvaluate);

void BM_SplineTravel(benchmark::State& state) {
  PathScene s;
  float p = 0;
  for (auto _ : state) {
    p = s.path->Travel(p, 0.05f);
    // Each result is the next call's start. The test includes 1 itself, so a walk that stops
    // exactly at the end starts over too.
    if (p >= 1) p = 0;
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_SplineTravel);

// One frame of the launch: length, place by distance (evaluate + move the target).
void BM_ProjectorSetDistance(benchmark::State& state) {
  PathScene s;
  float d = 0;
  for (auto _ : state) {
    s.projector->SetDistance(d);
    d += 0.07f;
    if (d > 60) d = 0;
  }
  benchmark::DoNotOptimize(s.projector->GetPercent());
}
BENCHMARK(BM_ProjectorSetDistance);

void BM_SplineProject(benchmark::State& state) {
  PathScene s;
  // The parent's 30 added to the points' z of 0 to 58 gives 30 to 88, so this sweep follows the
  // path's length and runs slightly past its end.
  float z = 30;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.path->Project(Vector3(1, 3, z)));
    z += 0.3f;
    if (z > 90) z = 30;
  }
  state.counters["samples"] = s.path->sampleCount();
}
BENCHMARK(BM_SplineProject);

void BM_SplineRebuild(benchmark::State& state) {
  PathScene s;
  // A copy, so SetPoints is never handed the path's own storage.
  const std::vector<Vector3> pts = s.path->points();
  for (auto _ : state) s.path->SetPoints(pts);
}
BENCHMARK(BM_SplineRebuild);

}  // namespace

int main(int argc, char** argv) {
  // Set before any benchmark runs, so log output does not add to the timings.
  Log::SetQuiet(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
