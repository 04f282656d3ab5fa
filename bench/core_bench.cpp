// Engine core costs: the per-frame dispatch, scene loading and waiting sequences.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <string>
#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/core/scheduler.h"

namespace hm {
namespace {

struct Tick : Component {
  int n = 0;
  void update() override { ++n; }
};

struct BenchPart : Component {
  float speed = 1;
  int count = 0;
  Ref<SceneObject> other;
  static void describe(Describe<BenchPart>& d) {
    d.field("speed", &BenchPart::speed).field("count", &BenchPart::count).field("other", &BenchPart::other);
  }
};
HM_COMPONENT(BenchPart);

struct Sleeper : Component {
  Sequence nap(double seconds) {
    for (;;) co_await wait(seconds);
  }
};

Engine& quietEngine(std::unique_ptr<Engine>& holder) {
  holder = std::make_unique<Engine>();
  holder->log().setSink(Log::Sink::None);
  return *holder;
}

// One frame of 10,000 enabled components with a trivial per-frame call.
void BM_FrameOf10kComponents(benchmark::State& state) {
  std::unique_ptr<Engine> holder;
  Engine& e = quietEngine(holder);
  for (int i = 0; i < 100; ++i) {
    SceneObject& o = e.createObject("Group" + std::to_string(i));
    for (int j = 0; j < 100; ++j) o.addComponent<Tick>();
  }
  e.frame(1 / 60.0f);
  for (auto _ : state) e.frame(1 / 60.0f);
  state.counters["components"] = 10000;
}
BENCHMARK(BM_FrameOf10kComponents)->Unit(benchmark::kMicrosecond);

std::string bigScene(int objects) {
  std::string s = "{\"objects\": [\n";
  for (int i = 0; i < objects; ++i) {
    std::string n = std::to_string(i);
    s += (i ? ",\n" : "") + std::string("{\"name\": \"O") + n + "\", \"position\": [" + n + ", 0, 1], \"components\": [";
    for (int c = 0; c < 3; ++c)
      s += (c ? ", " : "") + std::string("{\"type\": \"BenchPart\", \"speed\": 2.5, \"count\": ") + std::to_string(c) +
           ", \"other\": \"O" + std::to_string(i / 2) + "\"}";
    s += "]}";
  }
  return s + "\n]}";
}

// Loading a scene of 5,000 objects with three components each (read, parse, build,
// resolve references, wake), into an empty world; and replacing a scene of the same
// size, which adds tearing the old one down.
void BM_LoadScene5kObjects(benchmark::State& state) {
  const std::string text = bigScene(5000);
  const bool replace = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<Engine>();
    e->log().setSink(Log::Sink::None);
    e->scenes().addSource("Big", text);
    if (replace) e->scenes().loadNow("Big");
    state.ResumeTiming();
    if (!e->scenes().loadNow("Big")) state.SkipWithError("load failed");
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = 5000;
}
BENCHMARK(BM_LoadScene5kObjects)->Arg(0)->Arg(1)->ArgName("replace")->Unit(benchmark::kMillisecond)->Iterations(5);

// 100,000 sequences waiting at once; each frame about 1/120 of them fall due.
void BM_Resume100kWaitingSequences(benchmark::State& state) {
  std::unique_ptr<Engine> holder;
  Engine& e = quietEngine(holder);
  SceneObject& o = e.createObject("Sleepers");
  auto& s = o.addComponent<Sleeper>();
  const std::size_t before = mallinfo2().uordblks;
  for (int i = 0; i < 100000; ++i) s.startSequence(s.nap(1.0 + (i % 1000) / 1000.0));
  state.counters["bytes_each"] = static_cast<double>(mallinfo2().uordblks - before) / 100000.0;
  for (int i = 0; i < 130; ++i) e.frame(1 / 60.0f);  // mix the wake times
  for (auto _ : state) e.frame(1 / 60.0f);
  state.counters["sequences"] = static_cast<double>(e.scheduler().runningCount());
}
BENCHMARK(BM_Resume100kWaitingSequences)->Unit(benchmark::kMicrosecond);

// Memory held by 100,000 waiting sequences, measured from the allocator.
void BM_StartAndStop100kSequences(benchmark::State& state) {
  std::unique_ptr<Engine> holder;
  Engine& e = quietEngine(holder);
  SceneObject& o = e.createObject("Sleepers");
  auto& s = o.addComponent<Sleeper>();
  for (auto _ : state) {
    for (int i = 0; i < 100000; ++i) s.startSequence(s.nap(5.0));
    s.stopAllSequences();
  }
}
BENCHMARK(BM_StartAndStop100kSequences)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hm
