// The shipped house with extra trigger volumes: the median frame while the player
// walks and looks around, with no extra volumes and with 100 static boxes spread
// over the 40 x 40 m round the player's start (most of them far from anything
// that moves, a few on his way). The goal: 100 volumes cost at most 15 % of the
// frame without them.
#include <benchmark/benchmark.h>
#include "bench_stats.h"
#include "house_walk.h"

#include <chrono>
#include <cmath>
#include <random>
#include <vector>
#include "platform/core/engine.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/colliders.h"
#include "platform/scene/scene_manager.h"

namespace hm {
namespace {

using bench::walking;

void BM_HouseFrameWithTriggerVolumes(benchmark::State& state) {
  EngineOptions options;
  options.contentDir = HM_CONTENT_DIR;
  options.headless = true;
  Engine e(options);
  e.log().setSink(Log::Sink::None);
  std::string error;
  if (!e.scenes().loadSceneList(error) || !e.scenes().loadNow("Scene1")) {
    state.SkipWithError("Scene1 did not load");
    return;
  }
  NavWorld::of(e).ensureMesh();
  SceneObject* player = e.find("Player");
  const Vec3 start = player ? player->position() : Vec3(0);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> across(-20, 20), size(0.5f, 3), up(0, 2);
  for (int i = 0; i < state.range(0); ++i) {
    SceneObject& o = e.createObject("Volume");
    o.setActive(false);
    o.setStatic(true);
    o.setPosition(start + Vec3(across(rng), up(rng), across(rng)));
    auto& c = o.addComponent<BoxCollider>();
    c.size = {size(rng), size(rng), size(rng)};
    c.isTrigger = true;
    o.setActive(true);
  }
  for (std::int64_t f = 0; f < 300; ++f) {  // the start-up fade
    e.setRawInput({});
    e.frame(1 / 60.0f);
  }
  std::vector<double> us;
  std::int64_t frame = 0;
  for (auto _ : state) {
    e.setRawInput(walking(frame++));
    const auto t0 = std::chrono::steady_clock::now();
    e.frame(1 / 60.0f);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["median_us"] = bench::percentile(us, 50);
  state.counters["p95_us"] = bench::percentile(us, 95);
}
BENCHMARK(BM_HouseFrameWithTriggerVolumes)->Arg(0)->Arg(100)->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm
