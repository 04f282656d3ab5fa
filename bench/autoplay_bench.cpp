// A whole run of the automatic player on the shipped game (menu, house, stair
// ending, back to the menu): the cost of a frame of the game during it (median and
// 95th percentile), the automatic player's own cost per frame and in all, and the
// wall time of the run. The run's last line is the benchmark's label.
#include <benchmark/benchmark.h>
#include "bench_stats.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>
#include "platform/core/engine.h"
#include "platform/base/preferences.h"
#include "platform/scene/scene_manager.h"
#include "autoplay/autoplay_driver.h"

namespace hm {
namespace {

void BM_AutoplayRun(benchmark::State& state) {
  const char* difficulties[] = {"EASY", "MEDIUM", "HARD", "EXTREME"};
  for (auto _ : state) {
    EngineOptions o;
    o.contentDir = HM_CONTENT_DIR;
    o.headless = true;
    o.seed = static_cast<std::uint64_t>(state.range(1));
    Engine e(o);
    e.log().setSink(Log::Sink::None);
    e.setPreferences(std::make_unique<MemoryPreferences>());
    std::string error;
    if (!e.scenes().loadSceneList(error) || !e.scenes().loadNow(0)) {
      state.SkipWithError("the scenes did not load");
      return;
    }
    AutoplayOptions ao;
    ao.difficulty = difficulties[state.range(0)];
    autoplay::AutoplayDriver driver(ao);
    std::vector<double> frameUs, driverUs;
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t f = 1; !driver.finished() && f < 60 * 60 * 30; ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      RawInput in = driver.next(e, f);
      const auto t1 = std::chrono::steady_clock::now();
      e.setRawInput(std::move(in));
      e.frame(1 / 60.0f);
      const auto t2 = std::chrono::steady_clock::now();
      driverUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      frameUs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["frames"] = static_cast<double>(frameUs.size());
    state.counters["run_ms"] = wallMs;
    const auto sumMs = [](const std::vector<double>& us) { return std::accumulate(us.begin(), us.end(), 0.0) / 1000; };
    state.counters["driver_total_ms"] = sumMs(driverUs);
    state.counters["frames_total_ms"] = sumMs(frameUs);
    state.counters["driver_median_us"] = bench::percentile(driverUs, 50);
    state.counters["driver_p95_us"] = bench::percentile(driverUs, 95);
    state.counters["frame_median_us"] = bench::percentile(frameUs, 50);
    state.counters["frame_p95_us"] = bench::percentile(frameUs, 95);
    state.SetLabel(driver.lastLine());
  }
}
BENCHMARK(BM_AutoplayRun)->Args({0, 1})->Args({1, 2})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hm
