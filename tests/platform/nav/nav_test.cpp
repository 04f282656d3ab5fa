// Navigation: the mesh built from the level, agents walking from room to room,
// stopping, off-mesh and bad destinations, and meshes that cannot be built.
#include <gtest/gtest.h>

#include <cmath>
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/physics_scene.h"

namespace hm {
namespace {

using test::phys::box;
using test::TestWorld;

NavWorld& nav(TestWorld& w) { return NavWorld::of(w.engine()); }

// Two 10 x 10 rooms side by side, x < 0 and x > 0, joined by a 1.6 m door at z = 0.
void twoRooms(TestWorld& w) {
  box(w, "Floor", {0, -0.1f, 0}, {20, 0.2f, 10});
  box(w, "WallSouth", {0, 1.25f, -2.9f}, {0.2f, 2.5f, 4.2f});
  box(w, "WallNorth", {0, 1.25f, 2.9f}, {0.2f, 2.5f, 4.2f});
  box(w, "Crate", {-3, 0.5f, 0}, {1, 1, 1}, false, false);  // not static: not part of the mesh
}

NavMeshAgent& agent(TestWorld& w, const std::string& name, Vec3 at) {
  auto& o = w.object(name);
  o.setPosition(at);
  return w.add<NavMeshAgent>(o);
}

TEST(NavTest, AnAgentWalksThroughTheDoorIntoTheOtherRoom) {
  TestWorld w;
  twoRooms(w);
  auto& a = agent(w, "Ghost", {-5, 0, -3});
  Vec3 goal{5, 0, 3};
  ASSERT_TRUE(a.setDestination(goal));
  EXPECT_TRUE(a.hasPath());
  float startDistance = a.remainingDistance();
  EXPECT_GT(startDistance, distance(Vec3(-5, 0, -3), goal) - 0.01f);

  bool crossed = false;
  for (int i = 0; i < 60 * 10 && !crossed; ++i) {
    float xBefore = a.object().position().x;
    w.step();
    Vec3 p = a.object().position();
    if (xBefore < 0 && p.x >= 0) {
      crossed = true;
      EXPECT_LT(std::abs(p.z), 0.8f - 0.4f) << "crossed the wall outside the door";
      EXPECT_LT(a.remainingDistance(), startDistance);
      Vec3 v = a.velocity();
      EXPECT_GT(length(v), 1);
      EXPECT_LT(angleBetween(a.object().forward(), Vec3(v.x, 0, v.z)), 45);  // faces where it goes
    }
  }
  ASSERT_TRUE(crossed);
  w.stepSeconds(6);
  Vec3 p = a.object().position();
  EXPECT_LT(distance(p, goal), 0.1f);
  EXPECT_NEAR(p.y, 0, 0.05f);
  EXPECT_LT(a.remainingDistance(), 0.1f);
  EXPECT_LT(length(a.velocity()), 0.01f);

  auto path = nav(w).calculatePath({-5, 0, -3}, goal);
  ASSERT_GE(path.size(), 3u);  // around the wall
  EXPECT_LT(distance(path.back(), goal), 0.05f);
}

TEST(NavTest, SpeedZeroAndIsStoppedHaltTheAgent) {
  TestWorld w;
  twoRooms(w);
  auto& a = agent(w, "Ghost", {2, 0, -3});
  a.setDestination({8, 0, 3});
  w.stepSeconds(0.5);
  a.speed = 0;
  w.stepSeconds(1);  // slows to a stop at its acceleration
  Vec3 held = a.object().position();
  w.stepSeconds(1);
  EXPECT_LT(distance(a.object().position(), held), 1e-3f);
  EXPECT_TRUE(a.hasPath());

  a.speed = 3.5f;
  a.isStopped = true;
  w.stepSeconds(1);
  held = a.object().position();
  w.stepSeconds(1);
  EXPECT_LT(distance(a.object().position(), held), 1e-3f);
  a.isStopped = false;  // goes on along its path
  w.stepSeconds(5);
  EXPECT_LT(distance(a.object().position(), {8, 0, 3}), 0.1f);
}

TEST(NavTest, DestinationsOffTheMeshGoToItsNearestPointAndBadOnesAreRefused) {
  TestWorld w;
  twoRooms(w);
  auto& a = agent(w, "Ghost", {5, 0, 0});
  ASSERT_TRUE(a.setDestination({5, 3, 40}));  // beyond the north edge, above the floor
  EXPECT_NEAR(a.destination().z, 5 - 0.5f, 0.2f);  // the edge, less the agent radius
  EXPECT_NEAR(a.destination().y, 0, 0.1f);
  w.stepSeconds(4);
  EXPECT_LT(distance(a.object().position(), a.destination()), 0.1f);

  Vec3 kept = a.destination();
  EXPECT_FALSE(a.setDestination({NAN, 0, 0}));
  EXPECT_TRUE(w.logged("warning: NavMeshAgent on \"Ghost\": destination (nan, 0, 0) is not a finite point; refused"));
  EXPECT_EQ(a.destination(), kept);

  EXPECT_TRUE(a.warp({-5, 0, 2}));
  EXPECT_FALSE(a.hasPath());
  EXPECT_LT(distance(a.object().position(), {-5, 0, 2}), 0.05f);
  a.object().setPosition({-6, 0, -2});  // moved in code: the agent is there too
  w.step();
  EXPECT_LT(distance(a.object().position(), {-6, 0, -2}), 0.05f);
  EXPECT_FALSE(a.warp({50, 0, 50}));

  a.stoppingDistance = 1.5f;  // stops short, facing its destination
  ASSERT_TRUE(a.setDestination({-6, 0, 3}));
  w.stepSeconds(3);
  EXPECT_NEAR(distance(a.object().position(), {-6, 0, 3}), 1.5f, 0.05f);
  EXPECT_NEAR(a.remainingDistance(), 1.5f, 0.05f);
  EXPECT_LT(length(a.velocity()), 0.01f);
}

TEST(NavTest, TheMeshCoversTheFloorFacingUp) {
  TestWorld w;
  twoRooms(w);
  ASSERT_TRUE(nav(w).rebuild());
  auto tris = nav(w).debugTriangles();
  ASSERT_FALSE(tris.empty());
  float area = 0;
  for (std::size_t i = 0; i < tris.size(); i += 3) {
    Vec3 n = cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i]);
    ASSERT_GE(n.y, 0);
    area += length(n) / 2;
    for (int k = 0; k < 3; ++k) ASSERT_NEAR(tris[i + k].y, 0, 0.15f);
  }
  // Two rooms of 10 x 10, less the agent radius along every wall and edge.
  EXPECT_GT(area, 2 * 8 * 8);
  EXPECT_LT(area, 2 * 9.5f * 9.5f);
  EXPECT_TRUE(nav(w).samplePosition({-5, 0, 0}, 0.1f));
  EXPECT_TRUE(nav(w).samplePosition({5, 0, 0}, 0.1f));
  EXPECT_TRUE(nav(w).samplePosition({-3, 0.3f, 0}, 1));   // where the crate is: it moves, so it is left out
  EXPECT_FALSE(nav(w).samplePosition({0, 0, -3}, 0.3f));  // inside the wall
}

TEST(NavTest, AMeshThatCannotBeBuiltWarnsOnceAndAgentsStandStill) {
  TestWorld w;
  box(w, "Shelf", {0, 1, 0}, {0.3f, 0.1f, 0.3f});  // too small to stand on
  auto& a = agent(w, "Ghost", {0, 0, 0});
  EXPECT_FALSE(a.setDestination({3, 0, 3}));
  w.stepSeconds(1);
  EXPECT_EQ(a.object().position(), Vec3(0, 0, 0));
  EXPECT_FALSE(a.isOnNavMesh());
  int warnings = 0;
  for (auto& line : w.logLines()) warnings += line.rfind("warning: navigation mesh not built: ", 0) == 0;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(w.logged("warning: navigation mesh not built: nothing is walkable for agents of this size "
                       "(no upward faces wide and high enough); agents stand still"));

  TestWorld empty;
  agent(empty, "Ghost", {0, 0, 0});
  empty.stepSeconds(0.5);
  EXPECT_TRUE(empty.logged("warning: navigation mesh not built: there is no static geometry to walk on; agents stand still"));
}

TEST(NavTest, SceneFilesBuildTheMeshWithTheirSettingsAtLoad) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("NavRooms", R"({
    "navigation": {"agentRadius": 0.3, "cellSize": 0.1},
    "objects": [
      {"name": "Floor", "static": true, "position": [0, -0.1, 0],
       "components": [{"type": "BoxCollider", "size": [20, 0.2, 10]}]},
      {"name": "Ghost", "position": [-5, 0, 0], "components": [{"type": "NavMeshAgent", "speed": 3}]}
    ]})"));
  EXPECT_TRUE(nav(w).hasMesh());
  EXPECT_FLOAT_EQ(nav(w).settings.agentRadius, 0.3f);
  EXPECT_FLOAT_EQ(nav(w).settings.agentHeight, 2);
  auto* a = w.engine().find("Ghost")->getComponent<NavMeshAgent>();
  EXPECT_FLOAT_EQ(a->speed, 3);
  EXPECT_TRUE(a->isOnNavMesh());
  // 0.3 m from the edge now.
  EXPECT_TRUE(nav(w).samplePosition({9.65f, 0, 0}, 0.05f));

  // Bad settings are reported; the scene loads with the defaults.
  EXPECT_TRUE(w.loadScene("BadNav", R"({"navigation": {"agentSpeed": 2}, "objects": []})"));
  EXPECT_TRUE(w.logged("error: scene 'BadNav': section 'navigation': unknown navigation setting \"agentSpeed\""));
  EXPECT_TRUE(w.loadScene("BadCells", R"({"navigation": {"cellSize": 0}, "objects": []})"));
  EXPECT_TRUE(w.logged("error: scene 'BadCells': section 'navigation': navigation: cellSize 0 is not above zero"));
  EXPECT_FLOAT_EQ(nav(w).settings.cellSize, NavMeshSettings{}.cellSize);  // the defaults again
}

}  // namespace
}  // namespace hm
