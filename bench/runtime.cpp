// Cost of one frame of the component runtime with N components that each
// have a per-frame step, plus a few hundred with none (which must cost nothing).
#include <benchmark/benchmark.h>

#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {

class Spinner : public Component {
 public:
  float angle = 0;
  void Update() override { angle += Time::deltaTime * 90.0f; }
};

class Idle : public Component {};

void BM_FramePerComponents(benchmark::State& state) {
  Log::SetQuiet(true);
  Time::Reset();
  Scene scene;
  FrameLoop loop(scene);
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* o = scene.CreateObject("spinner");
    o->AddComponent<Spinner>();
    if (i % 4 == 0) o->AddComponent<Idle>();
  }
  loop.RunFrame(1.0 / 60.0);
  for (auto _ : state) {
    loop.RunFrame(1.0 / 60.0);
  }
  // items/s here is components updated per second: 1e9 / it = ns per component.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FramePerComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
