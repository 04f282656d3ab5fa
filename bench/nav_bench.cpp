// Navigation and a whole physics frame in a house: building the navigation mesh of
// a two-storey house of 30 rooms (goal: under 150 ms), switching a door's box
// obstacle in it (the median cost of one switch with the tiles it rebuilds, at the
// scene's cells and at the automatic player's fine ones), and one frame with a
// character mover, 20 rigid bodies and 10 agents walking through it (goal: under
// 0.3 ms).
#include <benchmark/benchmark.h>
#include "bench_stats.h"

#include <chrono>
#include <cmath>
#include <vector>
#include <random>
#include <string>
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"

namespace hm {
namespace {

constexpr float kRoom = 4, kStorey = 3, kWallHeight = 2.8f, kWall = 0.2f, kDoor = 1.2f;
constexpr int kColumns = 5, kRows = 3;

void block(Engine& e, Vec3 center, Vec3 size, Vec3 euler = {0, 0, 0}) {
  SceneObject& o = e.createObject("Block");
  o.setActive(false);
  o.setStatic(true);
  o.setPosition(center);
  o.setEulerAngles(euler);
  o.addComponent<BoxCollider>().size = size;
  o.setActive(true);
}

// A wall along one axis from a to b (metres along it) at `across`, with a door in
// the middle when `door`.
void wall(Engine& e, bool alongX, float a, float b, float across, float y, bool door) {
  auto piece = [&](float from, float to) {
    if (to - from < 0.01f) return;
    float mid = (from + to) / 2, len = to - from;
    Vec3 c = alongX ? Vec3(mid, y + kWallHeight / 2, across) : Vec3(across, y + kWallHeight / 2, mid);
    block(e, c, alongX ? Vec3(len, kWallHeight, kWall) : Vec3(kWall, kWallHeight, len));
  };
  if (!door) return piece(a, b);
  float mid = (a + b) / 2;
  piece(a, mid - kDoor / 2);
  piece(mid + kDoor / 2, b);
}

// Two storeys of 5 x 3 rooms (20 x 12 m), doors in every inner wall, the upper floor
// reached by a ramp along the east side.
void house(Engine& e) {
  const float w = kColumns * kRoom, d = kRows * kRoom;
  for (int f = 0; f < 2; ++f) {
    float y = f * kStorey;
    block(e, {w / 2, y - 0.1f, d / 2}, {w, 0.2f, d});
    for (int i = 0; i <= kColumns; ++i)
      for (int j = 0; j < kRows; ++j) {
        bool outer = i == 0 || i == kColumns;
        bool eastDoor = i == kColumns && j == 1;  // to the ramp (upstairs) or the yard
        wall(e, false, j * kRoom, (j + 1) * kRoom, i * kRoom, y, !outer || eastDoor);
      }
    for (int j = 0; j <= kRows; ++j)
      for (int i = 0; i < kColumns; ++i) wall(e, true, i * kRoom, (i + 1) * kRoom, j * kRoom, y, j != 0 && j != kRows);
  }
  // The yard, and a ramp rising 3 m over 8 m beside the east wall up to the upper door.
  block(e, {w + 6, -0.1f, d / 2}, {12, 0.2f, d + 8});
  float rise = kStorey, run = 8, angle = std::atan2(rise, run) * kRad2Deg;
  block(e, {w + 2, rise / 2 - 0.1f, d / 2 + 4}, {2, 0.2f, std::sqrt(rise * rise + run * run)}, {angle, 0, 0});
  block(e, {w + 1.25f, kStorey - 0.1f, d / 2}, {2.5f, 0.2f, 2});  // the landing at the upper door
}

void BM_NavMeshBuildTwoStoreyHouse(benchmark::State& state) {
  Engine e;
  e.log().setSink(Log::Sink::None);
  house(e);
  NavWorld& nav = NavWorld::of(e);
  bool ok = true;
  for (auto _ : state) ok = nav.rebuild() && ok;
  if (!ok) state.SkipWithError("the house's navigation mesh did not build");
  state.counters["rooms"] = 2 * kColumns * kRows;
  state.counters["polygons"] = nav.mesh().polygonCount();
}
BENCHMARK(BM_NavMeshBuildTwoStoreyHouse)->Unit(benchmark::kMillisecond);

// The door between the first two rooms of the middle row, shut and open by turns.
void BM_NavDoorObstacleSwitch(benchmark::State& state) {
  Engine e;
  e.log().setSink(Log::Sink::None);
  house(e);
  NavWorld& nav = NavWorld::of(e);
  nav.settings.cellSize = static_cast<float>(state.range(0)) / 100;
  if (!nav.rebuild()) {
    state.SkipWithError("the house's navigation mesh did not build");
    return;
  }
  const int door = nav.addObstacle({{kRoom, 1.1f, kRoom * 1.5f}, {kWall / 2, 1.1f, kDoor / 2}, 0}, NavCarve::Shut);
  const long before = nav.mesh().tilesRebuilt();
  bool shut = true;
  std::vector<double> us;
  for (auto _ : state) {
    shut = !shut;
    const auto t0 = std::chrono::steady_clock::now();
    nav.setObstacleCarved(door, shut);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["median_us"] = bench::percentile(us, 50);
  state.counters["tiles_per_switch"] =
      us.empty() ? 0 : static_cast<double>(nav.mesh().tilesRebuilt() - before) / static_cast<double>(us.size());
  state.counters["tiles"] = nav.mesh().tileCount();
}
BENCHMARK(BM_NavDoorObstacleSwitch)->Arg(15)->Arg(5)->Unit(benchmark::kMicrosecond);

struct Circler : Component {
  CharacterController* cc = nullptr;
  float t = 0;
  void update() override {
    t += time().deltaTime();
    cc->simpleMove(Vec3(std::cos(t), 0, std::sin(t)) * 3.0f);
  }
};

// Knocks its body about now and then, so the bodies keep moving instead of sleeping.
struct Kicker : Component {
  Rigidbody* body = nullptr;
  int frame = 0;
  void update() override {
    if (++frame % 90 == 0) body->addForce({std::sin(frame * 0.37f), 2.5f, std::cos(frame * 0.41f)}, ForceMode::VelocityChange);
  }
};

struct Patrol : Component {
  NavMeshAgent* agent = nullptr;
  std::mt19937 rng{1};
  void update() override {
    if (agent->hasPath() && agent->remainingDistance() > 0.2f) return;
    std::uniform_int_distribution<int> col(0, kColumns - 1), row(0, kRows - 1);
    agent->setDestination({(col(rng) + 0.5f) * kRoom, 0, (row(rng) + 0.5f) * kRoom});
  }
};

void BM_FrameMoverBodiesAgentsInHouse(benchmark::State& state) {
  Engine e;
  e.log().setSink(Log::Sink::None);
  house(e);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> along(0.6f, kColumns * kRoom - 0.6f), across(0.6f, kRows * kRoom - 0.6f);
  for (int i = 0; i < 20; ++i) {
    SceneObject& o = e.createObject("Crate" + std::to_string(i));
    o.setActive(false);
    o.setPosition({along(rng), 0.5f + 0.3f * (i % 3), across(rng)});
    o.addComponent<BoxCollider>().size = Vec3(0.5f);
    auto& rb = o.addComponent<Rigidbody>();
    rb.mass = 5;
    auto& kicker = o.addComponent<Kicker>();
    kicker.body = &rb;
    kicker.frame = i * 4;
    o.setActive(true);
  }
  SceneObject& player = e.createObject("Player");
  player.setActive(false);
  player.setPosition({kRoom * 2.5f, 0, kRoom * 1.5f});
  auto& cc = player.addComponent<CharacterController>();
  cc.height = 1.8f;
  cc.radius = 0.4f;
  cc.center = {0, 0.98f, 0};
  player.addComponent<Circler>().cc = &cc;
  player.setActive(true);
  for (int i = 0; i < 10; ++i) {
    SceneObject& o = e.createObject("Ghost" + std::to_string(i));
    o.setPosition({(i % kColumns + 0.5f) * kRoom, 0, (i / kColumns + 0.5f) * kRoom});
    auto& agent = o.addComponent<NavMeshAgent>();
    agent.radius = 0.35f;
    o.addComponent<Patrol>().agent = &agent;
  }
  NavWorld::of(e).settings.agentRadius = 0.35f;
  NavWorld::of(e).rebuild();
  for (int i = 0; i < 120; ++i) e.frame(1 / 60.0f);  // settled in, walking
  for (auto _ : state) e.frame(1 / 60.0f);
  int awake = 0, walking = 0;
  for (Rigidbody* rb : e.findComponents<Rigidbody>()) awake += !rb->isSleeping();
  for (NavMeshAgent* a : e.findComponents<NavMeshAgent>()) walking += length(a->velocity()) > 0.1f;
  state.counters["bodiesAwake"] = awake;
  state.counters["agentsWalking"] = walking;
}
BENCHMARK(BM_FrameMoverBodiesAgentsInHouse)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm
