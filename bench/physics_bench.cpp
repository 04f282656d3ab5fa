// Ray casts through the physics world against the same ray casts on a bare Bullet
// world of the same 500 static boxes (run both in one invocation and compare
// items_per_second; the goal is ours at 0.9 of bare Bullet or better).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <random>
#include <vector>
#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"

namespace hm {
namespace {

// Position is the box's centre, size its full edge lengths and yaw a turn about the vertical axis
// in degrees.
struct Box {
  Vec3 position;
  Vec3 size;
  float yaw;
};
// The direction has unit length, so kRayLength alone sets how far a ray reaches.
struct Ray {
  Vec3 from;
  Vec3 direction;
};
constexpr float kRayLength = 30;

const std::vector<Box>& boxes() {
  static const std::vector<Box> list = [] {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(-50, 50), size(0.5f, 3), yaw(0, 360);
    std::vector<Box> out;
    // The centre's height is half of a separate draw, not of the box's own height: a draw of 2
    // puts the centre at 1, where a box 3 tall spans -0.5 to 2.5. The braces fix the order of the
    // draws from left to right.
    for (int i = 0; i < 500; ++i) out.push_back({{at(rng), size(rng) / 2, at(rng)}, {size(rng), size(rng), size(rng)}, yaw(rng)});
    return out;
  }();
  return list;
}

const std::vector<Ray>& rays() {
  static const std::vector<Ray> list = [] {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> at(-50, 50), height(0.2f, 1.5f), turn(0, 6.2831853f), tilt(-0.1f, 0.1f);
    std::vector<Ray> out;
    // The count must stay a power of two matching the `& 4095` in both loops, which wraps index
    // 4096 back to 0.
    for (int i = 0; i < 4096; ++i) {
      float a = turn(rng);
      out.push_back({{at(rng), height(rng), at(rng)}, normalizedOrZero(Vec3(std::cos(a), tilt(rng), std::sin(a)))});
    }
    return out;
  }();
  return list;
}

void BM_RaycastThroughPhysicsWorld(benchmark::State& state) {
  Engine engine;
  engine.log().setSink(Log::Sink::None);
  for (const Box& b : boxes()) {
    SceneObject& o = engine.createObject("Box");
    o.setActive(false);
    o.setStatic(true);
    o.setPosition(b.position);
    o.setEulerAngles({0, b.yaw, 0});
    o.addComponent<BoxCollider>().size = b.size;
    o.setActive(true);
  }
  engine.frame(Time::kFixedDeltaTime);  // one physics step, as a running game has had
  const PhysicsWorld& physics = PhysicsWorld::of(engine);
  std::size_t i = 0;
  std::int64_t hits = 0;
  for (auto _ : state) {
    const Ray& r = rays()[i++ & 4095];
    auto hit = physics.raycast(r.from, r.direction, kRayLength);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(state.iterations());
  // Both benchmarks report this share; clearly different values would mean the two worlds do not
  // answer the same question, and their speeds could not be compared.
  state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastThroughPhysicsWorld);

void BM_RaycastBareBullet(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  // Bullet only borrows shapes and objects, so these vectors must keep them alive while the world
  // uses them.
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  for (const Box& b : boxes()) {
    // btBoxShape takes half extents, hence the 0.5: a size of 3 becomes 1.5 each way from the
    // centre.
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shapes.back().get());
    Quat q = fromEuler({0, b.yaw, 0});
    o->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(b.position.x, b.position.y, b.position.z)));
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
  }
  // With zero substeps allowed, Bullet takes a single step of exactly the time given.
  world.stepSimulation(Time::kFixedDeltaTime, 0, Time::kFixedDeltaTime);
  std::size_t i = 0;
  std::int64_t hits = 0;
  for (auto _ : state) {
    const Ray& r = rays()[i++ & 4095];
    btVector3 from(r.from.x, r.from.y, r.from.z);
    // Bullet wants two end points: from (0, 1, 0) along (1, 0, 0) the ray ends at (30, 1, 0).
    btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * kRayLength;
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    world.rayTest(from, to, cb);
    hits += cb.hasHit();
    benchmark::DoNotOptimize(cb.m_hitPointWorld);
  }
  // The objects are destroyed before the world, being declared after it, and the world's
  // destructor still visits those it holds, so they must leave first.
  for (auto& o : objects) world.removeCollisionObject(o.get());
  state.SetItemsProcessed(state.iterations());
  state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastBareBullet);

}  // namespace
}  // namespace hm
