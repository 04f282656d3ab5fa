#pragma once
// Navigation for the scene: navigation meshes built from the level, one for each
// agent size asked for, and the agents walking on them (DetourCrowd), moved and
// turned in the animate step.
//
// The meshes are built from the colliders of objects marked static ("static": true
// in the scene): enabled, not triggers, not character movers, not under a rigid
// body. Doors and other things that move are left out; a door holds agents back
// with a box obstacle (NavMeshObstacle) that it carves while it is shut. Every mesh
// carries the same obstacles. The scene's mesh (its settings) is built when a scene
// with agents has loaded, else when something first needs it, and again on
// rebuild(); a mesh for another size is built when first asked for. Settings come
// from the scene section "navigation":
//
//   "navigation": {"agentRadius": 0.4, "agentHeight": 1.8, "maxClimb": 0.4,
//                  "maxSlope": 45, "cellSize": 0.1, "cellHeight": 0.05, "minRegionArea": 1}
//
// (every key optional; a scene without the section uses the defaults). An agent
// walks the mesh of its own radius and height, built with the scene's other
// settings. A mesh that cannot be built gets one warning saying why, and its agents
// stand still.
#include <map>
#include <memory>
#include <optional>
#include <vector>
#include "platform/base/math.h"
#include "platform/core/module.h"
#include "platform/nav/nav_mesh.h"

namespace hm {

class Engine;
class NavMeshAgent;

class NavWorld : public EngineModule {
 public:
  explicit NavWorld(Engine& engine);
  ~NavWorld() override;
  static NavWorld& of(Engine& engine);

  NavMeshSettings settings;

  // Builds the scene's mesh from the level now (dropping the meshes of other sizes,
  // which are built again when next asked for); false (with one warning) when it fails.
  bool rebuild();
  // Builds the mesh if the scene has not got one yet. True when there is one.
  bool ensureMesh();
  bool hasMesh() const;
  // The scene's mesh (empty until built).
  const NavMesh& mesh() const;

  // The mesh for agents of these settings, built now if there is none yet; null
  // (with one warning) when it cannot be built. It lives until the scene unloads or
  // rebuild(); obstacles a caller adds to it directly are its own and apply to that
  // mesh only. sceneGeneration() changes whenever these meshes are dropped.
  NavMesh* meshFor(const NavMeshSettings& s);
  std::uint64_t sceneGeneration() const { return generation_; }

  // Box obstacles carved into every mesh (now and those built later). Ids are
  // above 0; unknown ids are ignored. Each change rebuilds the tiles it touches at
  // once, and the agents that walk those meshes look for their way again.
  int addObstacle(const NavBox& box, NavCarve carve = NavCarve::Shut, bool carved = true);
  void setObstacleCarved(int id, bool carved);
  void moveObstacle(int id, const NavBox& box);
  void removeObstacle(int id);

  // The level the meshes are built from: the static colliders' surfaces as
  // world-space triangles.
  std::vector<Vec3> levelTriangles() const;
  // The surface of the scene's mesh as world-space triangles, facing up (for a debug view).
  std::vector<Vec3> debugTriangles() const { return mesh().triangles(); }
  // The nearest point of the scene's mesh within maxDistance of p.
  std::optional<Vec3> samplePosition(Vec3 p, float maxDistance);
  // Corners of the shortest path over the scene's mesh (see NavMesh::findPath);
  // shut doors are in the way.
  std::vector<Vec3> calculatePath(Vec3 from, Vec3 to);

  void animate(float dt) override;
  void beforeSceneUnload() override;
  void afterSceneLoad() override;

  // Agents join and leave here (NavMeshAgent's onEnable / onDisable).
  void addAgent(NavMeshAgent& agent);
  void removeAgent(NavMeshAgent& agent);
  // Puts an agent on its mesh at its object's position (when there is one).
  void placeAgent(NavMeshAgent& a);
  struct Crowd;
  // The crowd and mesh an agent walks in (null while it is on none).
  Crowd* crowdOf(const NavMeshAgent& a) const;
  const NavMesh* meshOf(const NavMeshAgent& a) const;
  // The mesh for an agent's size, built if needed (null when it cannot be).
  NavMesh* meshForAgent(const NavMeshAgent& a);

 private:
  struct Lane;  // one mesh, its crowd and the ids of the world's obstacles in it
  struct WorldObstacle {
    NavBox box;
    NavCarve carve;
    bool carved;
  };
  Lane* laneFor(const NavMeshSettings& s);
  void buildLane(Lane& lane);
  void dropLanes();
  void resetCrowd(Lane& lane);
  void replanAgents(const Lane& lane);
  void steerHome(Lane& lane, NavMeshAgent& a, float dt);
  void arrive(Lane& lane, NavMeshAgent& a);
  NavMeshSettings settingsFor(const NavMeshAgent& a) const;

  Engine& engine_;
  std::vector<std::unique_ptr<Lane>> lanes_;  // the scene's mesh first, when built
  std::map<int, WorldObstacle> obstacles_;
  int nextObstacle_ = 1;
  std::vector<NavMeshAgent*> agents_;
  bool needsBuild_ = true;
  std::uint64_t generation_ = 1;
};

}  // namespace hm
