// Desktop frame costs on the lit fixture room at 1280x720, drawn offscreen: the whole
// frame (engine step, drawing, the wait for the rasteriser, the swap), the CPU time
// of our renderer's submission alone, and heap allocations per frame once warm.
#include <benchmark/benchmark.h>
#include "bench_stats.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>
#include <GLES3/gl3.h>
#include "platform/desktop/gpu_cache.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/ui_renderer.h"
#include "platform/desktop/window.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Counts every heap allocation of the benchmark program.
void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace hm::desktop {
namespace {

// The fixture content folder next to this source file.
const std::string kFixtures = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures";

void windowedFrames(benchmark::State& state, const std::string& contentDir, const std::string& sceneName,
                    const char* hide = nullptr) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Window window;
  std::string error;
  WindowOptions wo;
  wo.width = 1280;
  wo.height = 720;
  if (!window.open(wo, error)) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  window.setSwapInterval(0);
  int w = 0, h = 0;
  window.drawableSize(w, h);
  EngineOptions eo;
  eo.contentDir = contentDir;
  eo.headless = false;
  eo.screenWidth = w;
  eo.screenHeight = h;
  auto engine = std::make_unique<Engine>(eo);
  engine->log().setSink(Log::Sink::None);
  engine->input().setScreenSize(w, h);
  GpuCache cache;
  SceneRenderer scene;
  UiRenderer ui;
  if (!scene.init(error) || !ui.init(kDefaultFontPath, engine->log(), error) ||
      !engine->scenes().loadSceneList(error) || !engine->scenes().loadNow(sceneName)) {
    state.SkipWithError(("cannot start: " + error).c_str());
    return;
  }
  if (hide) {
    SceneObject* o = engine->findAny(hide);
    if (!o) {
      state.SkipWithError((std::string("no object ") + hide).c_str());
      return;
    }
    o->setActive(false);
  }
  const RawInput none;
  long engineAllocations = 0;
  auto oneFrame = [&](double* submit) {
    const long before = gAllocations.load();
    engine->setRawInput(none);
    engine->frame(1.0f / 60.0f);
    engineAllocations += gAllocations.load() - before;
    const double t0 = nowSeconds();
    scene.render(*engine, w, h, cache);
    ui.render(*engine, w, h, cache);
    if (submit) *submit = nowSeconds() - t0;
    glFinish();
    window.swap();
  };
  for (int i = 0; i < 300; ++i) oneFrame(nullptr);  // uploads, first-use growth, a scene's fade-in
  engineAllocations = 0;

  std::vector<double> frames, submits;
  frames.reserve(1 << 16);
  submits.reserve(1 << 16);
  long allocations = 0;
  for (auto _ : state) {
    const long before = gAllocations.load();
    const double t0 = nowSeconds();
    double submit = 0;
    oneFrame(&submit);
    frames.push_back(nowSeconds() - t0);
    submits.push_back(submit);
    allocations += gAllocations.load() - before;
  }
  state.counters["median_frame_ms"] = bench::percentile(frames, 50) * 1e3;
  state.counters["median_submit_us"] = bench::percentile(submits, 50) * 1e6;
  const double n = static_cast<double>(std::max<std::size_t>(frames.size(), 1));
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["allocs_engine_frame"] = static_cast<double>(engineAllocations) / n;
  state.SetLabel(window.rendererName());
  engine.reset();
}
void BM_DesktopRoomFrame(benchmark::State& state) { windowedFrames(state, kFixtures, "DesktopRoom"); }
BENCHMARK(BM_DesktopRoomFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

// The shipped house from the player's spawn (the start-up fade runs out in the warm-up).
// The skinned test bar with a floor and a wall: the skinned draw's share of a frame.
void BM_DesktopModelRoomFrame(benchmark::State& state) { windowedFrames(state, kFixtures, "ModelRoom"); }
BENCHMARK(BM_DesktopModelRoomFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_DesktopHouseFrame(benchmark::State& state) { windowedFrames(state, HM_CONTENT_DIR, "Scene1"); }
BENCHMARK(BM_DesktopHouseFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

// The ghost room: she starts at the far end ahead of the player and hunts him, her
// skinned figure drawn whenever it is in the camera's view (in the dark too); and
// the same room with her figure hidden. The difference is her cost per frame.
void BM_DesktopGhostFrame(benchmark::State& state) { windowedFrames(state, HM_CONTENT_DIR, "GhostRoom"); }
BENCHMARK(BM_DesktopGhostFrame)->Unit(benchmark::kMillisecond)->MinTime(3);
void BM_DesktopGhostHiddenFrame(benchmark::State& state) {
  windowedFrames(state, HM_CONTENT_DIR, "GhostRoom", "Hollowmay/Figure");
}
BENCHMARK(BM_DesktopGhostHiddenFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace hm::desktop
