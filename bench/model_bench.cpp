// Skinned models headless: the per-frame cost of a figure's clip moving its joints
// and of the joint matrices a draw would upload. Three figures: the importer's test
// bar (2 joints, from tests/fixtures/models/bar.glb), the shipped ghost
// (content/models/ghost.glb, 21 joints, walking) and a figure-sized skeleton (a
// chain of 64 joints, the most a skin may have, every joint turned by a looping
// clip).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>
#include "platform/anim/animation_module.h"
#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/mesh.h"
#include "platform/render/model.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace {

// `count` instances of a model, each playing `clip` in a loop from its own time.
struct ModelWorld {
  hm::Engine engine;
  std::vector<hm::SkinnedMeshRenderer*> skins;
  ModelWorld(const char* contentDir, const char* file, const char* clip, int count) : engine(options(contentDir)) {
    engine.log().setSink(hm::Log::Sink::None);
    std::string error;
    const hm::Model* model = engine.assets().load<hm::Model>(file, error);
    for (int i = 0; i < count; ++i) {
      auto& root = engine.createObject("Figure" + std::to_string(i));
      hm::instantiateModel(*model, file, root, engine.assets(),
                           [&](const std::string& name, hm::SceneObject& parent) -> hm::SceneObject& {
                             return engine.createObject(name, &parent);
                           });
      auto* anim = root.getComponent<hm::Animation>();
      anim->play(clip);
      anim->setWrapMode(clip, hm::WrapMode::PingPong);
      anim->state(clip)->setTime(static_cast<float>(i % 100) / 100.0f);
      skins.push_back(root.getComponentInChildren<hm::SkinnedMeshRenderer>());
    }
    engine.frame(1.0f / 60);
  }
  static hm::EngineOptions options(const char* dir) {
    hm::EngineOptions o;
    o.contentDir = dir;
    return o;
  }
};

struct BarWorld : ModelWorld {
  explicit BarWorld(int count) : ModelWorld(HM_BENCH_FIXTURES, "models/bar.glb", "bend", count) {}
};

struct GhostWorld : ModelWorld {
  explicit GhostWorld(int count) : ModelWorld(HM_CONTENT_DIR, "models/ghost.glb", "walk", count) {}
};

// A chain of 64 joints under one root with a skinned mesh bound to them, and a
// looping clip that turns every joint.
struct ChainWorld {
  hm::Engine engine;
  std::vector<hm::SkinnedMeshRenderer*> skins;
  explicit ChainWorld(int count) {
    engine.log().setSink(hm::Log::Sink::None);
    constexpr int kJoints = hm::Model::kMaxJoints;
    auto mesh = std::make_unique<hm::Mesh>();
    for (int j = 0; j < kJoints; ++j) {
      mesh->positions.push_back({0, 0.05f * static_cast<float>(j), 0});
      mesh->joints.push_back({static_cast<std::uint8_t>(j), 0, 0, 0});
      mesh->weights.push_back({1, 0, 0, 0});
      mesh->bindPoses.push_back(glm::mat4(1.0f));
    }
    mesh->recalculateBounds();
    auto* m = static_cast<hm::Mesh*>(engine.assets().adopt("Mesh", "bench:chain", std::move(mesh)));
    auto clip = std::make_unique<hm::AnimationClip>();
    clip->setName("sway");
    clip->length = 2;
    clip->wrapMode = hm::WrapMode::Loop;
    std::string path;
    for (int j = 0; j < kJoints; ++j) {
      path += (j ? "/J" : "J") + std::to_string(j);
      hm::AnimationCurve c;
      c.path = path;
      c.property = hm::CurveProperty::QuatRotation;
      c.width = 4;
      c.times = {0, 1, 2};
      const hm::Quat a = hm::angleAxis(-4, {0, 0, 1}), b = hm::angleAxis(4, {1, 0, 0});
      c.values = {a.x, a.y, a.z, a.w, b.x, b.y, b.z, b.w, a.x, a.y, a.z, a.w};
      c.prepare();
      clip->curves.push_back(std::move(c));
    }
    auto* sway = static_cast<hm::AnimationClip*>(engine.assets().adopt("AnimationClip", "bench:sway", std::move(clip)));
    for (int i = 0; i < count; ++i) {
      auto& root = engine.createObject("Figure" + std::to_string(i));
      auto& body = engine.createObject("Body", &root);
      auto& skin = body.addComponent<hm::SkinnedMeshRenderer>();
      skin.mesh = m;
      hm::SceneObject* parent = &root;
      for (int j = 0; j < kJoints; ++j) {
        auto& joint = engine.createObject("J" + std::to_string(j), parent);
        joint.setLocalPosition({0, 0.05f, 0});
        skin.joints.emplace_back() = &joint;
        parent = &joint;
      }
      auto& anim = root.addComponent<hm::Animation>();
      anim.clips.push_back(sway);
      anim.playAutomatically = false;
      anim.play("sway");
      anim.state("sway")->setTime(static_cast<float>(i % 100) / 50.0f);
      skins.push_back(&skin);
    }
    engine.frame(1.0f / 60);
  }
};

template <class World>
void animateAndSkin(benchmark::State& state) {
  const int figures = static_cast<int>(state.range(0));
  World w(figures);
  auto* module = w.engine.template module<hm::AnimationModule>();
  std::vector<glm::mat4> matrices;
  for (auto _ : state) {
    module->animate(1.0f / 60);
    for (auto* s : w.skins) {
      s->jointMatrices(matrices);
      benchmark::DoNotOptimize(matrices.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * figures);
}

// Per frame: the clip moves the joints, then each figure's joint matrices.
void BM_SkinnedBarAnimateAndSkin(benchmark::State& state) { animateAndSkin<BarWorld>(state); }
BENCHMARK(BM_SkinnedBarAnimateAndSkin)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// The ghost of the house: 21 joints, about 6100 triangles.
void BM_SkinnedGhostAnimateAndSkin(benchmark::State& state) { animateAndSkin<GhostWorld>(state); }
BENCHMARK(BM_SkinnedGhostAnimateAndSkin)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_Skinned64JointFigureAnimateAndSkin(benchmark::State& state) { animateAndSkin<ChainWorld>(state); }
BENCHMARK(BM_Skinned64JointFigureAnimateAndSkin)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// The joint matrices alone (what a draw adds to the animation step).
void BM_JointMatrices64(benchmark::State& state) {
  ChainWorld w(1);
  std::vector<glm::mat4> matrices;
  for (auto _ : state) {
    w.skins[0]->jointMatrices(matrices);
    benchmark::DoNotOptimize(matrices.data());
  }
}
BENCHMARK(BM_JointMatrices64)->Unit(benchmark::kMicrosecond);

// A whole headless frame with one 64-joint figure playing.
void BM_FrameOne64JointFigure(benchmark::State& state) {
  ChainWorld w(1);
  for (auto _ : state) w.engine.frame(1.0f / 60);
}
BENCHMARK(BM_FrameOne64JointFigure)->Unit(benchmark::kMicrosecond);

}  // namespace
