// Cost of the saved progress store on a real file: one committed set, one
// read, and folding the log after a level's worth of writes; and the record
// ghost's path file, saved when a run sets a record and read at each load.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "game/GhostPathFile.h"
#include "platform/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

// A store in its own temporary folder, removed afterwards.
struct TempStore {
  TempStore() {
    Log::SetQuiet(true);
    const char* base = std::getenv("GLIDEFALL_BENCH_DIR");  // to measure a real disk instead of /tmp
    std::string tmpl = ((base ? fs::path(base) : fs::temp_directory_path()) / "glidefall-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return;
    dir = tmpl;
    auto r = SqliteStore::Open((dir / "progress.db").string());
    store = std::move(r.store);
  }
  ~TempStore() {
    store.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::unique_ptr<SqliteStore> store;
};

void SeedTypicalSave(SqliteStore& s) {
  for (int i = 0; i < 60; ++i) s.SetInt("seed" + std::to_string(i), i);
  s.Checkpoint();
}

void BM_SetIntCommit(benchmark::State& state) {
  TempStore t;
  if (!t.store) return state.SkipWithError("no store");
  SeedTypicalSave(*t.store);
  const std::string key = "DiamantCount";
  int32_t v = 0;
  int n = 0;
  for (auto _ : state) {
    t.store->SetInt(key, ++v);
    // Keep the log the size it has within one level, as the game does.
    if (++n == 500) {
      state.PauseTiming();
      t.store->Checkpoint();
      n = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_SetIntCommit);

void BM_SetFloatCommit(benchmark::State& state) {
  TempStore t;
  if (!t.store) return state.SkipWithError("no store");
  SeedTypicalSave(*t.store);
  const std::string key = "currentValueNewSkin";
  float v = 0.0f;
  int n = 0;
  for (auto _ : state) {
    t.store->SetFloat(key, v += 0.1f);
    if (++n == 500) {
      state.PauseTiming();
      t.store->Checkpoint();
      n = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_SetFloatCommit);

void BM_GetInt(benchmark::State& state) {
  TempStore t;
  if (!t.store) return state.SkipWithError("no store");
  SeedTypicalSave(*t.store);
  t.store->SetInt("DiamantCount", 1234);
  const std::string key = "DiamantCount";
  for (auto _ : state) benchmark::DoNotOptimize(t.store->GetInt(key, 0));
}
BENCHMARK(BM_GetInt);

void BM_CheckpointAfter100Writes(benchmark::State& state) {
  TempStore t;
  if (!t.store) return state.SkipWithError("no store");
  SeedTypicalSave(*t.store);
  int32_t v = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 100; ++i) t.store->SetInt("k" + std::to_string(i % 20), ++v);
    state.ResumeTiming();
    t.store->Checkpoint();
  }
}
BENCHMARK(BM_CheckpointAfter100Writes)->Unit(benchmark::kMicrosecond);

// A flight of `state.range(0)` physics steps (300: a usual six-second flight).
GhostPath Flight(int steps) {
  GhostPath p;
  p.distance = 200.0f;
  for (int i = 0; i < steps; ++i) p.poses.push_back({Vector3(0.1f * i, 20.0f - 0.05f * i, 0.7f * i), gmath::Euler(-10, 0.2f * i, 0)});
  return p;
}

void BM_RecordGhostSave(benchmark::State& state) {
  TempStore t;
  const GhostPath p = Flight(static_cast<int>(state.range(0)));
  const fs::path file = t.dir / "record_ghost.bin";
  std::string error;
  for (auto _ : state)
    if (!GhostPathFile::Write(file, p, error)) return state.SkipWithError(error.c_str());
}
BENCHMARK(BM_RecordGhostSave)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

void BM_RecordGhostRead(benchmark::State& state) {
  TempStore t;
  const fs::path file = t.dir / "record_ghost.bin";
  std::string error;
  if (!GhostPathFile::Write(file, Flight(static_cast<int>(state.range(0))), error)) return state.SkipWithError(error.c_str());
  GhostPath read;
  for (auto _ : state)
    if (!GhostPathFile::Read(file, read, error)) return state.SkipWithError(error.c_str());
}
BENCHMARK(BM_RecordGhostRead)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
