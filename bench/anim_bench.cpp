// Animation cost: one frame of 1,000 players, each sampling a looping four-curve clip
// (position, rotation and scale of its object, the position of a child).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include "platform/anim/animation_module.h"
#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"

namespace {

constexpr const char* kClip = R"({"name": "Bob", "length": 1.2, "wrap": "loop", "curves": [
  {"property": "position", "keys": [[0, [0, 0, 0]], [0.3, [0, 0.1, 0]], [0.6, [0, 0, 0]], [0.9, [0, 0.1, 0]], [1.2, [0, 0, 0]]]},
  {"property": "rotation", "keys": [[0, [0, 0, 0]], [0.6, [0, 0, 3]], [1.2, [0, 0, 0]]]},
  {"property": "scale", "keys": [[0, [1, 1, 1]], [0.6, [1.1, 1, 1.1]], [1.2, [1, 1, 1]]]},
  {"path": "Arm", "property": "position", "keys": [[0, [0.3, 0, 0]], [0.6, [0.3, 0.05, 0.1]], [1.2, [0.3, 0, 0]]]}]})";

struct World {
  hm::Engine engine;
  explicit World(int players) {
    engine.log().setSink(hm::Log::Sink::None);
    std::string error;
    auto parsed = hm::AnimationClip::parse(kClip, "bench", error);
    auto* clip = static_cast<hm::AnimationClip*>(engine.assets().adopt("AnimationClip", "bench:bob", std::move(parsed)));
    for (int i = 0; i < players; ++i) {
      auto& o = engine.createObject("Walker" + std::to_string(i));
      engine.createObject("Arm", &o);
      auto& anim = o.addComponent<hm::Animation>();
      anim.clips.push_back(clip);
      anim.playAutomatically = false;
      anim.play("Bob");
      anim.state("Bob")->setTime(static_cast<float>(i % 120) / 100.0f);  // spread over the clip
    }
    engine.frame(1.0f / 60);
  }
};

// The animation step alone: advance and sample every player.
void BM_AnimatePlayers(benchmark::State& state) {
  const int players = static_cast<int>(state.range(0));
  World w(players);
  auto* module = w.engine.module<hm::AnimationModule>();
  for (auto _ : state) module->animate(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * players);
}
BENCHMARK(BM_AnimatePlayers)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A whole headless frame of the same world.
void BM_FrameThousandPlayers(benchmark::State& state) {
  World w(1000);
  for (auto _ : state) w.engine.frame(1.0f / 60);
}
BENCHMARK(BM_FrameThousandPlayers)->Unit(benchmark::kMicrosecond);

}  // namespace
