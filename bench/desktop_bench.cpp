// Desktop frame costs on the lit fixture room and the shipped scenes, drawn offscreen
// at 1280x720 (and the house at a phone's 2400x1080): the whole frame (engine step,
// drawing, the wait for the rasteriser, the swap), the CPU time of our renderer's
// submission alone, its draw calls, and heap allocations per frame once warm (all of
// them, and those of the engine's step alone). The target on llvmpipe is a median
// frame of 12 ms for the house at 1280x720, with no allocation in steady state.
#include <benchmark/benchmark.h>
#include "bench_stats.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <sys/resource.h>
#include <string>
#include <vector>
#include <GLES3/gl3.h>
#include "platform/desktop/gpu_cache.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/ui_renderer.h"
#include "platform/desktop/window.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "menus/start_camera_animation.h"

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

// CPU seconds of the whole process (every rasteriser thread too): on a shared machine
// this moves far less with the load than the wall clock does.
double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto s = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

// The fixture content folder next to this source file.
const std::string kFixtures = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures";

// With `intro` false a scene's intro flight is skipped at its first frame, so the
// frames measured are the player's own view.
void windowedFrames(benchmark::State& state, const std::string& contentDir, const std::string& sceneName,
                    const char* hide = nullptr, int width = 1280, int height = 720, bool intro = false) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Window window;
  std::string error;
  WindowOptions wo;
  wo.width = width;
  wo.height = height;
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
  oneFrame(nullptr);
  if (!intro)
    for (auto& o : engine->objects())
      if (auto* flight = o->getComponent<StartCameraAnimation>(); flight && flight->introRunning()) flight->SkipIntro();
  // A scene's fade-in runs out in the engine's frames; the last ones are drawn too
  // (uploads, first-use growth).
  for (int i = 1; i < 270; ++i) {
    engine->setRawInput(none);
    engine->frame(1.0f / 60.0f);
  }
  for (int i = 0; i < 30; ++i) oneFrame(nullptr);
  engineAllocations = 0;

  std::vector<double> frames, submits;
  frames.reserve(1 << 16);
  submits.reserve(1 << 16);
  long allocations = 0;
  long drawCalls = 0;
  const double cpu0 = processCpuSeconds();
  for (auto _ : state) {
    const long before = gAllocations.load();
    const double t0 = nowSeconds();
    double submit = 0;
    oneFrame(&submit);
    frames.push_back(nowSeconds() - t0);
    submits.push_back(submit);
    allocations += gAllocations.load() - before;
    drawCalls += scene.stats().drawCalls;
  }
  state.counters["median_frame_ms"] = bench::percentile(frames, 50) * 1e3;
  state.counters["median_submit_us"] = bench::percentile(submits, 50) * 1e6;
  const double n = static_cast<double>(std::max<std::size_t>(frames.size(), 1));
  state.counters["cpu_ms_per_frame"] = (processCpuSeconds() - cpu0) * 1e3 / n;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["allocs_engine_frame"] = static_cast<double>(engineAllocations) / n;
  state.counters["allocs_render_frame"] = static_cast<double>(allocations - engineAllocations) / n;
  state.counters["draw_calls"] = static_cast<double>(drawCalls) / n;
  state.counters["width"] = w;
  state.counters["merge_ms"] = scene.stats().mergeMs;
  state.counters["static_batches"] = scene.stats().staticBatches;
  state.counters["merged_renderers"] = scene.stats().mergedRenderers;
  state.counters["culled"] = scene.stats().culled;
  state.counters["static_triangles"] = scene.stats().staticTriangles;
  state.SetLabel(window.rendererName());
  engine.reset();
}
void BM_DesktopRoomFrame(benchmark::State& state) { windowedFrames(state, kFixtures, "DesktopRoom"); }
BENCHMARK(BM_DesktopRoomFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

// The skinned test bar with a floor and a wall: the skinned draw's share of a frame.
void BM_DesktopModelRoomFrame(benchmark::State& state) { windowedFrames(state, kFixtures, "ModelRoom"); }
BENCHMARK(BM_DesktopModelRoomFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

// A fixed count of frames (the main thread's CPU time, which a minimum time would go
// by, is a small part of a frame that the rasteriser's threads draw), so that runs
// can be held side by side in counted instructions too.
constexpr int kHouseFrames = 240;

// The shipped house from the player's spawn, its intro skipped (the start-up fade runs
// out in the warm-up).
void BM_DesktopHouseFrame(benchmark::State& state) { windowedFrames(state, HM_CONTENT_DIR, "Scene1"); }
BENCHMARK(BM_DesktopHouseFrame)->Unit(benchmark::kMillisecond)->Iterations(kHouseFrames);
void BM_DesktopHousePhoneFrame(benchmark::State& state) {
  windowedFrames(state, HM_CONTENT_DIR, "Scene1", nullptr, 2400, 1080);
}
BENCHMARK(BM_DesktopHousePhoneFrame)->Unit(benchmark::kMillisecond)->Iterations(kHouseFrames);
// Five seconds into the house's intro flight: its camera draws over the player's.
void BM_DesktopHouseIntroFrame(benchmark::State& state) {
  windowedFrames(state, HM_CONTENT_DIR, "Scene1", nullptr, 1280, 720, true);
}
BENCHMARK(BM_DesktopHouseIntroFrame)->Unit(benchmark::kMillisecond)->Iterations(kHouseFrames);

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
