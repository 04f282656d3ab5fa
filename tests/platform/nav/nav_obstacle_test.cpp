// Box obstacles: a shut door's box holds agents back until it is switched off,
// hidden or removed; carving and uncarving give back the very same mesh; turned
// boxes carve turned; and each agent size walks its own mesh.
#include <gtest/gtest.h>

#include <functional>
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/physics_scene.h"
#include "platform/scene/scene_check.h"

namespace hm {
namespace {

using test::phys::box;
using test::TestWorld;

// Gives the world's own NavWorld by reference, so settings changed through it are the ones its
// meshes are built with.
NavWorld& nav(TestWorld& w) { return NavWorld::of(w.engine()); }

// Two 10 x 10 rooms, x < 0 and x > 0, split by a wall with a 1.6 m doorway at z = 0
// and a 0.9 m gap at z = 3..3.9 that only agents thinner than 0.45 m fit through.
void roomsWithGap(TestWorld& w) {
  // The floor's top is at y 0, the height at which the paths and goals below are given.
  box(w, "Floor", {0, -0.1f, 0}, {20, 0.2f, 10});
  // Along z the three walls cover -5 to -0.8, 0.8 to 3 and 3.9 to 5, which leaves the doorway and
  // the gap between them.
  box(w, "WallSouth", {0, 1.25f, -2.9f}, {0.2f, 2.5f, 4.2f});
  box(w, "WallMiddle", {0, 1.25f, 1.9f}, {0.2f, 2.5f, 2.2f});
  box(w, "WallNorth", {0, 1.25f, 4.45f}, {0.2f, 2.5f, 1.1f});
}

// The door leaf's box in the doorway.
const NavBox kDoorBox{{0, 1.1f, 0}, {0.05f, 1.1f, 0.8f}, 0};

// The object is inactive while the component is added and sized, so the obstacle first becomes
// active with its final place and size. NavBox holds half extents and the component full sizes,
// hence the doubling to 0.1 x 2.2 x 1.6.
NavMeshObstacle& doorStop(TestWorld& w) {
  auto& o = w.object("DoorStop");
  o.setActive(false);
  o.setPosition(kDoorBox.center);
  auto& stop = w.add<NavMeshObstacle>(o);
  stop.size = kDoorBox.halfExtents * 2.0f;
  o.setActive(true);
  return stop;
}

// The default radius of 0.5 m needs 1 m of width, so such an agent fits the doorway but not the
// 0.9 m gap.
NavMeshAgent& agentAt(TestWorld& w, const std::string& name, Vec3 at, float radius = 0.5f) {
  auto& o = w.object(name);
  o.setPosition(at);
  auto& a = w.add<NavMeshAgent>(o);
  a.radius = radius;
  return a;
}

TEST(NavObstacleTest, AnAgentWaitsBeforeAShutDoorAndWalksOnOnceItIsOutOfTheWay) {
  const struct {
    const char* how;
    std::function<void(NavMeshObstacle&)> clear;
  } cases[] = {
      {"carving switched off", [](NavMeshObstacle& s) { s.setCarving(false); }},
      {"carving field cleared", [](NavMeshObstacle& s) { s.carving = false; }},
      {"stop hidden", [](NavMeshObstacle& s) { s.object().setActive(false); }},
      {"stop destroyed", [](NavMeshObstacle& s) { s.engine().destroy(s.object()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    TestWorld w;
    roomsWithGap(w);
    NavMeshObstacle& stop = doorStop(w);
    NavMeshAgent& a = agentAt(w, "Hunter", {-5, 0, 0});
    const Vec3 goal{5, 0, 0};
    // Accepted although the door is shut: the agent walks as far as it can get.
    ASSERT_TRUE(a.setDestination(goal));
    w.stepSeconds(5);
    EXPECT_TRUE(stop.isCarved());
    const Vec3 held = a.object().position();
    // The agent's centre must stay about its radius from the leaf: -0.05 - 0.45 gives a limit of x
    // = -0.5.
    EXPECT_LT(held.x, -kDoorBox.halfExtents.x - 0.45f) << "into the door";
    EXPECT_GT(held.x, -1.2f) << "stopped short of the door";
    EXPECT_LT(std::abs(held.z), 1.3f);  // at the doorway
    EXPECT_LT(length(a.velocity()), 0.05f);
    // The path is kept while waiting. No new destination is set after the door is cleared, so the
    // agent has to walk on from this one.
    EXPECT_TRUE(a.hasPath());

    c.clear(stop);
    w.stepSeconds(5);
    EXPECT_LT(distance(a.object().position(), goal), 0.1f);
  }
}

TEST(NavObstacleTest, ShutDoorsStopAgentsButNotThoseWhoOpenThemAndSolidBoxesStopEveryone) {
  const struct {
    NavCarve carve;
    NavPass pass;
    bool crosses;
  } cases[] = {
      {NavCarve::Shut, NavPass::KeepOut, false},
      {NavCarve::Shut, NavPass::ThroughShutDoors, true},
      {NavCarve::Solid, NavPass::KeepOut, false},
      {NavCarve::Solid, NavPass::ThroughShutDoors, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.carve) * 2 + static_cast<int>(c.pass));
    TestWorld w;
    roomsWithGap(w);
    nav(w).addObstacle(kDoorBox, c.carve);
    // A blocked search still returns a path, one that ends on the near side. Whether it crosses is
    // therefore judged by its last point and not by its being empty.
    auto path = nav(w).meshFor(nav(w).settings)->findPath({-5, 0, 0}, {5, 0, 0}, c.pass);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(distance(path.back(), {5, 0, 0}) < 0.05f, c.crosses);
    EXPECT_LT(path.back().x, c.crosses ? 6.0f : -0.5f);
  }
}

TEST(NavObstacleTest, SwitchingAnObstacleOffOrRemovingItGivesBackTheSameMeshAndPaths) {
  TestWorld w;
  roomsWithGap(w);
  // This reference is used to the end of the test: obstacles change the mesh in place. The path
  // and surface below are copies of its state before any obstacle.
  NavMesh& mesh = *nav(w).meshFor(nav(w).settings);
  const Vec3 from{-5, 0, -1}, to{5, 0, 1};
  const std::vector<Vec3> path = mesh.findPath(from, to);
  const std::vector<Vec3> surface = mesh.triangles();
  ASSERT_GE(path.size(), 3u);

  const int door = nav(w).addObstacle(kDoorBox);
  EXPECT_NE(mesh.findPath(from, to), path);
  EXPECT_NE(mesh.triangles(), surface);
  // Only the tiles under the box were rebuilt.
  EXPECT_GT(mesh.tilesRebuilt(), 0);
  // Fewer than all of them, so one small door does not cost a full build.
  EXPECT_LT(mesh.tilesRebuilt(), mesh.tileCount());

  nav(w).setObstacleCarved(door, false);
  EXPECT_EQ(mesh.findPath(from, to), path);
  EXPECT_EQ(mesh.triangles(), surface);
  nav(w).setObstacleCarved(door, true);
  // Moved and turned while carved, then removed: the floor must come back both in the doorway and
  // at the second place.
  nav(w).moveObstacle(door, {{3, 1.1f, 3}, {1, 1.1f, 1}, 30});
  nav(w).removeObstacle(door);
  EXPECT_EQ(mesh.findPath(from, to), path);
  EXPECT_EQ(mesh.triangles(), surface);

  // A mesh built later carves the obstacles there are, and the same when they go.
  const int crate = nav(w).addObstacle({{-5, 0.5f, 3}, {0.5f, 0.5f, 0.5f}, 0}, NavCarve::Solid);
  // A copy with another radius, so meshFor gives a second mesh, first built while the crate is
  // already there.
  NavMeshSettings thin = nav(w).settings;
  thin.agentRadius = 0.3f;
  NavMesh& other = *nav(w).meshFor(thin);
  // The search box reaches 0.1 m to each side and the crate 0.5 m, so there is no floor to be
  // found in it.
  EXPECT_FALSE(other.nearestPoint({-5, 0, 3}, {0.1f, 1, 0.1f}));
  const std::vector<Vec3> thinSurface = other.triangles();
  nav(w).removeObstacle(crate);
  // Built from the level alone once the crate is gone, as the measure for the mesh that had it
  // carved and then given back.
  NavMesh fresh;
  std::string error;
  ASSERT_TRUE(fresh.build(nav(w).levelTriangles(), thin, error)) << error;
  EXPECT_EQ(other.triangles(), fresh.triangles());
  EXPECT_NE(other.triangles(), thinSurface);
}

TEST(NavObstacleTest, ATurnedBoxCarvesTheFloorUnderItsTurnedFootprint) {
  TestWorld w;
  box(w, "Floor", {0, -0.1f, 0}, {10, 0.2f, 10});
  // Set before ensureMesh, which builds with these values. The small cells keep the carved edge
  // close enough to the true one for the distances tested below.
  nav(w).settings.agentRadius = 0.2f;
  nav(w).settings.cellSize = 0.1f;
  auto& o = w.object("Bench");
  o.setActive(false);
  o.setPosition({0, 0.5f, 0});
  o.setEulerAngles({0, 45, 0});
  auto& bench = w.add<NavMeshObstacle>(o);
  bench.size = {2, 1, 0.4f};
  bench.shutDoor = false;
  o.setActive(true);
  EXPECT_NEAR(bench.worldBox().yawDegrees, 45, 1e-3f);
  ASSERT_TRUE(nav(w).ensureMesh());
  const NavMesh& mesh = nav(w).mesh();
  // True only when the mesh lies at the point itself: the search may find floor up to 0.05 m to
  // the side, so the result must also match within 0.01 m. Height is left out of the comparison.
  auto onMesh = [&](Vec3 p) {
    auto q = mesh.nearestPoint(p, {0.05f, 1, 0.05f});
    return q && distance(Vec3(q->x, 0, q->z), Vec3(p.x, 0, p.z)) < 0.01f;
  };
  // Kept as they are at 45 degrees; they do not follow the bench when it turns again below.
  const Vec3 along = o.right(), across = o.forward();
  EXPECT_NEAR(along.x, 0.7071f, 1e-3f);
  EXPECT_NEAR(along.z, -0.7071f, 1e-3f);
  EXPECT_FALSE(onMesh(along * 0.95f));   // under the bench, near its end
  EXPECT_FALSE(onMesh(-along * 0.95f));
  // Half the bench's depth is 0.2 and the agent radius 0.2, so the floor is gone up to 0.4 m from
  // the middle line: 0.3 is carved, 0.6 is free.
  EXPECT_FALSE(onMesh(across * 0.3f));   // within the agent radius of its side
  EXPECT_TRUE(onMesh(across * 0.6f));    // clear of it
  // An unturned box would reach 1 m along x and, with the radius, 0.4 m along z, covering this
  // point. Measured from the turned bench it is about 0.78 m to the side.
  EXPECT_TRUE(onMesh({0.8f, 0, 0.3f}));  // where an unturned box would be
  EXPECT_TRUE(onMesh(along * 1.5f));

  o.setEulerAngles({0, 135, 0});  // turned on in code: carved where it stands now
  w.step();
  // A quarter turn swaps the two directions: what was along the bench is now across it, and the
  // other way round.
  EXPECT_TRUE(onMesh(along * 0.95f));
  EXPECT_FALSE(onMesh(across * 0.95f));
}

TEST(NavObstacleTest, EachAgentSizeWalksItsOwnMeshWithTheSamePathsAsAMeshBuiltForIt) {
  const struct {
    float radius;
    bool throughGap;
  } cases[] = {{0.3f, true}, {0.5f, false}};
  // The 0.9 m gap leaves 0.3 m to spare for a radius of 0.3, but a radius of 0.5 needs 1 m, so the
  // wider agent must go round by the doorway.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radius);
    TestWorld w;
    roomsWithGap(w);
    NavMeshAgent& a = agentAt(w, "Walker", {-5, 0, 3.45f}, c.radius);
    const Vec3 goal{5, 0, 3.45f};
    ASSERT_TRUE(a.setDestination(goal));

    NavMeshSettings s = nav(w).settings;
    s.agentRadius = c.radius;
    NavMesh fresh;
    std::string error;
    ASSERT_TRUE(fresh.build(nav(w).levelTriangles(), s, error)) << error;
    const std::vector<Vec3> path = nav(w).meshFor(s)->findPath({-5, 0, 3.45f}, goal);
    EXPECT_EQ(path, fresh.findPath({-5, 0, 3.45f}, goal));
    // Compares pointers: the agent walks the very mesh these settings give, not an equal copy.
    EXPECT_EQ(nav(w).meshForAgent(a), nav(w).meshFor(s));

    bool crossed = false;
    // Up to 12 seconds at 60 frames each, ending at the step that takes x from below zero to zero
    // or above.
    for (int i = 0; i < 60 * 12 && !crossed; ++i) {
      const float before = a.object().position().x;
      w.step();
      const Vec3 p = a.object().position();
      if (before < 0 && p.x >= 0) {
        crossed = true;
        // The openings lie at z -0.8 to 0.8 and 3 to 3.9, so z above 3 at the wall can only mean
        // the gap.
        EXPECT_EQ(p.z > 3, c.throughGap) << "crossed at z " << p.z;
      }
    }
    EXPECT_TRUE(crossed);
    w.stepSeconds(8);
    EXPECT_LT(distance(a.object().position(), goal), 0.1f);
  }
}

TEST(NavObstacleTest, TheSceneCheckerReportsBoxesWithNoRoomInThem) {
  // One size has a zero axis and the other a negative one. The lists are compared whole, so a
  // further problem, another order or another wording fails too.
  const std::vector<std::string> expected = {
      "CheckNavObstacles: NavMeshObstacle on \"FlatStop\": size (1, 0, 1) is not above zero on every axis; it holds "
      "nothing back",
      "CheckNavObstacles: NavMeshObstacle on \"InsideOut\": size (-1, 2, 1) is not above zero on every axis; it holds "
      "nothing back",
  };
  EXPECT_EQ(checkScenes(HM_TEST_FIXTURES, {"CheckNavObstacles"}).problems, expected);
}

}  // namespace
}  // namespace hm
