// A crowd of ghosts hunting the player in a walled 60 x 60 m level: 500 random walls,
// 200 ghosts (kinematic capsule bodies gliding towards the player) and the player
// walking a loop. Each ghost, each frame, looks for the player along the line from
// her centre (seen when the first thing on it is the player) and feels ahead with
// one ray from beside her centre, both from inside her own capsule and leaving
// herself out, as the roaming ghost's sight rules do.
//
// BM_CrowdFrame: the median frame (ghost rays, moves and the physics step) over
// 2,000 frames. BM_CrowdRay / BM_CrowdRayBareBullet: the same rays, recorded from
// the crowd, through the physics world and through Bullet's own world ray test on
// the same Bullet world (compare ns per ray).
#include <benchmark/benchmark.h>
#include "bench_stats.h"

#include <chrono>
#include <cmath>
#include <random>
#include <vector>
#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_detail.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace hm {
namespace {

constexpr int kWalls = 500;
constexpr int kGhosts = 200;
constexpr float kHalfLevel = 30;
constexpr float kGhostSpeed = 2.5f;
constexpr float kFeeler = 2;
constexpr float kDt = 1 / 60.0f;

struct Ghost {
  SceneObject* object;
  float yaw;
};

struct Crowd {
  Engine engine;
  SceneObject* player = nullptr;
  std::vector<Ghost> ghosts;
  std::int64_t frame = 0;
  std::int64_t seen = 0;

  struct Ray {
    Vec3 from, to;
    const SceneObject* self;
  };
  std::vector<Ray>* record = nullptr;

  Crowd() {
    engine.log().setSink(Log::Sink::None);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> at(-kHalfLevel, kHalfLevel), length(1, 6), turn(0, 360);
    SceneObject& floor = engine.createObject("Floor");
    floor.setActive(false);
    floor.setStatic(true);
    floor.setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>().size = {2 * kHalfLevel, 1, 2 * kHalfLevel};
    floor.setActive(true);
    for (int i = 0; i < kWalls; ++i) {
      SceneObject& o = engine.createObject("Wall");
      o.setActive(false);
      o.setStatic(true);
      o.setPosition({at(rng), 1.25f, at(rng)});
      o.setEulerAngles({0, turn(rng), 0});
      o.addComponent<BoxCollider>().size = {length(rng), 2.5f, 0.2f};
      o.setActive(true);
    }
    player = &engine.createObject("Player");
    player->setActive(false);
    player->setPosition(playerAt(0));
    auto& pc = player->addComponent<CapsuleCollider>();
    pc.radius = 0.4f;
    pc.height = 1.8f;
    player->setActive(true);
    for (int i = 0; i < kGhosts; ++i) {
      SceneObject& o = engine.createObject("Ghost");
      o.setActive(false);
      o.setPosition({at(rng), 1, at(rng)});
      auto& c = o.addComponent<CapsuleCollider>();
      c.radius = 0.4f;
      c.height = 1.8f;
      auto& rb = o.addComponent<Rigidbody>();
      rb.isKinematic = true;
      rb.useGravity = false;
      o.setActive(true);
      ghosts.push_back({&o, turn(rng)});
    }
    engine.frame(Time::kFixedDeltaTime);
  }

  // A loop round the middle of the level, 40 s a lap.
  static Vec3 playerAt(std::int64_t frame) {
    const float a = static_cast<float>(frame) * kDt * 6.2831853f / 40;
    return {18 * std::cos(a), 1, 18 * std::sin(a)};
  }

  std::optional<RaycastHit> cast(Vec3 from, Vec3 to, const SceneObject& self) {
    if (record) record->push_back({from, to, &self});
    return PhysicsWorld::of(engine).linecast(from, to, LayerMask::defaultRaycast(), QueryTriggers::UseGlobal, &self);
  }

  void step() {
    player->setPosition(playerAt(frame));
    const Vec3 target = player->position();
    for (Ghost& g : ghosts) {
      SceneObject& o = *g.object;
      const Vec3 me = o.position();
      if (auto hit = cast(me, target, o); hit && hit->object == player) ++seen;
      const Vec3 forward{std::sin(glm::radians(g.yaw)), 0, std::cos(glm::radians(g.yaw))};
      const Vec3 right{forward.z, 0, -forward.x};
      Vec3 heading = normalizedOrZero(Vec3(target.x - me.x, 0, target.z - me.z));
      if (auto hit = cast(me - right * 0.2f, me - right * 0.2f + forward * kFeeler, o))
        heading = normalizedOrZero(heading + hit->normal * 0.3f);
      const float want = glm::degrees(std::atan2(heading.x, heading.z));
      float turn = std::remainder(want - g.yaw, 360.0f);
      g.yaw += std::clamp(turn, -4.0f, 4.0f);
      Vec3 next = me + forward * (kGhostSpeed * kDt);
      next.x = std::clamp(next.x, -kHalfLevel, kHalfLevel);
      next.z = std::clamp(next.z, -kHalfLevel, kHalfLevel);
      o.setPosition(next);
      o.setEulerAngles({0, g.yaw, 0});
    }
    engine.frame(kDt);
    ++frame;
  }
};

void BM_CrowdFrame(benchmark::State& state) {
  Crowd crowd;
  std::vector<double> us;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    crowd.step();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["median_us"] = bench::percentile(us, 50);
  state.counters["p95_us"] = bench::percentile(us, 95);
  state.counters["seenPerFrame"] = static_cast<double>(crowd.seen) / static_cast<double>(crowd.frame);
}
BENCHMARK(BM_CrowdFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The crowd after 300 frames, with the rays of its next 20 frames.
struct RecordedCrowd {
  Crowd crowd;
  std::vector<Crowd::Ray> rays;
  RecordedCrowd() {
    for (int i = 0; i < 300; ++i) crowd.step();
    crowd.record = &rays;
    for (int i = 0; i < 20; ++i) crowd.step();
    crowd.record = nullptr;
    crowd.engine.frame(0);
    PhysicsWorld::of(crowd.engine).syncTransforms();
  }
};

void BM_CrowdRay(benchmark::State& state) {
  RecordedCrowd r;
  const PhysicsWorld& physics = PhysicsWorld::of(r.crowd.engine);
  std::size_t i = 0;
  std::int64_t hits = 0;
  for (auto _ : state) {
    const Crowd::Ray& ray = r.rays[i++ % r.rays.size()];
    auto hit = physics.linecast(ray.from, ray.to, LayerMask::defaultRaycast(), QueryTriggers::UseGlobal, ray.self);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CrowdRay);

// Bullet's closest-hit ray callback, seeing every object whatever its collision
// groups (the physics world's groups are for its pairs, not for queries).
struct ClosestOfAll : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  bool needsCollision(btBroadphaseProxy*) const override { return true; }
};

void BM_CrowdRayBareBullet(benchmark::State& state) {
  RecordedCrowd r;
  const btDiscreteDynamicsWorld& bullet = PhysicsWorld::of(r.crowd.engine).detail().bullet();
  std::size_t i = 0;
  std::int64_t hits = 0;
  for (auto _ : state) {
    const Crowd::Ray& ray = r.rays[i++ % r.rays.size()];
    const btVector3 from = physics_detail::bt(ray.from), to = physics_detail::bt(ray.to);
    ClosestOfAll cb(from, to);
    bullet.rayTest(from, to, cb);
    hits += cb.hasHit();
    benchmark::DoNotOptimize(cb.m_hitPointWorld);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CrowdRayBareBullet);

}  // namespace
}  // namespace hm
