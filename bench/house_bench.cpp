// The shipped house: loading it with its navigation mesh, and the cost of a frame
// while the player walks and looks around (the ghost hunting him, the flashlight,
// doors and the HUD all running), as a median over a minute of play.
#include <benchmark/benchmark.h>
#include "bench_stats.h"
#include "house_walk.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>
#include "platform/audio/synth_cache.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_world.h"
#include "platform/scene/scene_manager.h"

namespace hm {
namespace {

std::unique_ptr<Engine> engineWithList() {
  EngineOptions o;
  o.contentDir = HM_CONTENT_DIR;
  o.headless = true;
  auto e = std::make_unique<Engine>(o);
  e->log().setSink(Log::Sink::None);
  std::string error;
  if (!e->scenes().loadSceneList(error)) return nullptr;
  return e;
}

std::unique_ptr<Engine> house() {
  auto e = engineWithList();
  if (!e || !e->scenes().loadNow("Scene1")) return nullptr;
  return e;
}

// Loading the scene (files, prefabs, sounds, textures, objects, references), and
// optionally building its navigation mesh; making and dropping the engine is not timed.
void loadHouse(benchmark::State& state, bool withNavMesh) {
  for (auto _ : state) {
    state.PauseTiming();
    auto e = engineWithList();
    state.ResumeTiming();
    if (!e || !e->scenes().loadNow("Scene1") || (withNavMesh && !NavWorld::of(*e).rebuild())) {
      state.SkipWithError("Scene1 did not load or its navigation mesh did not build");
      return;
    }
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
}

void BM_HouseLoadWithNavMesh(benchmark::State& state) { loadHouse(state, true); }
BENCHMARK(BM_HouseLoadWithNavMesh)->Unit(benchmark::kMillisecond);

void BM_HouseLoad(benchmark::State& state) { loadHouse(state, false); }
BENCHMARK(BM_HouseLoad)->Unit(benchmark::kMillisecond);

// The first load in a process: nothing rendered in memory yet, the sounds a
// previous run cached on disk (one untimed load first makes sure they are there).
void BM_HouseLoadFirstInProcess(benchmark::State& state) {
  if (!house()) {
    state.SkipWithError("Scene1 did not load");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    synthcache::forgetInMemory();
    auto e = engineWithList();
    state.ResumeTiming();
    if (!e || !e->scenes().loadNow("Scene1")) {
      state.SkipWithError("Scene1 did not load");
      return;
    }
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HouseLoadFirstInProcess)->Unit(benchmark::kMillisecond);

// The very first run on a machine: every sound rendered and written to an empty cache.
void BM_HouseLoadNothingCached(benchmark::State& state) {
  const std::string kept = synthcache::folder();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hm_bench_sound_cache";
  synthcache::setFolder(dir.string());
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    synthcache::forgetInMemory();
    auto e = engineWithList();
    state.ResumeTiming();
    if (!e || !e->scenes().loadNow("Scene1")) {
      state.SkipWithError("Scene1 did not load");
      break;
    }
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
  synthcache::forgetInMemory();
  synthcache::setFolder(kept);
}
BENCHMARK(BM_HouseLoadNothingCached)->Unit(benchmark::kMillisecond);

// At the scene's cells (15 cm) and at the automatic player's fine ones (5 cm).
void BM_HouseNavMeshBuild(benchmark::State& state) {
  auto e = house();
  if (!e) {
    state.SkipWithError("Scene1 did not load");
    return;
  }
  NavWorld::of(*e).settings.cellSize = std::min(NavWorld::of(*e).settings.cellSize, static_cast<float>(state.range(0)) / 100);
  for (auto _ : state) benchmark::DoNotOptimize(NavWorld::of(*e).rebuild());
  state.counters["polygons"] = static_cast<double>(NavWorld::of(*e).debugTriangles().size() / 3);
}
BENCHMARK(BM_HouseNavMeshBuild)->Arg(15)->Arg(5)->Unit(benchmark::kMillisecond);

using bench::walking;

void BM_HouseFrameWhileWalking(benchmark::State& state) {
  auto e = house();
  if (!e) {
    state.SkipWithError("Scene1 did not load");
    return;
  }
  NavWorld::of(*e).ensureMesh();
  for (std::int64_t f = 0; f < 300; ++f) {  // the start-up fade
    e->setRawInput({});
    e->frame(1 / 60.0f);
  }
  std::vector<double> us;
  std::int64_t frame = 0;
  for (auto _ : state) {
    e->setRawInput(walking(frame++));
    const auto t0 = std::chrono::steady_clock::now();
    e->frame(1 / 60.0f);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["median_us"] = bench::percentile(us, 50);
  state.counters["p95_us"] = bench::percentile(us, 95);
  state.counters["max_us"] = bench::percentile(us, 100);
}
BENCHMARK(BM_HouseFrameWhileWalking)->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm
