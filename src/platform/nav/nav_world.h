#pragma once
// Navigation for the scene: one navigation mesh built from the level, and the
// agents walking on it (DetourCrowd), moved and turned in the animate step.
//
// The mesh is built from the colliders of objects marked static ("static": true in
// the scene): enabled, not triggers, not character movers, not under a rigid body.
// Doors and other things that move are left out. It is built when a scene with
// agents has loaded, else when something first needs it, and again on rebuild().
// Settings come from the scene section "navigation":
//
//   "navigation": {"agentRadius": 0.4, "agentHeight": 1.8, "maxClimb": 0.4,
//                  "maxSlope": 45, "cellSize": 0.1, "cellHeight": 0.05, "minRegionArea": 1}
//
// (every key optional; a scene without the section uses the defaults). A mesh that
// cannot be built gets one warning saying why, and agents stand still.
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

  // Builds the mesh from the scene now; false (with one warning) when it fails.
  bool rebuild();
  // Builds the mesh if the scene has not got one yet. True when there is one.
  bool ensureMesh();
  bool hasMesh() const { return mesh_.valid(); }
  const NavMesh& mesh() const { return mesh_; }

  // The level the mesh is built from: the static colliders' surfaces as world-space
  // triangles (a planner may build its own mesh for another agent size from them).
  std::vector<Vec3> levelTriangles() const;
  // The surface as world-space triangles, facing up (for a debug view).
  std::vector<Vec3> debugTriangles() const { return mesh_.triangles(); }
  // The nearest point of the mesh within maxDistance of p.
  std::optional<Vec3> samplePosition(Vec3 p, float maxDistance);
  // Corners of the shortest path (see NavMesh::findPath).
  std::vector<Vec3> calculatePath(Vec3 from, Vec3 to);

  void animate(float dt) override;
  void beforeSceneUnload() override;
  void afterSceneLoad() override;

  // Agents join and leave here (NavMeshAgent's onEnable / onDisable).
  void addAgent(NavMeshAgent& agent);
  void removeAgent(NavMeshAgent& agent);
  // Puts an agent on the mesh at its object's position (when there is a mesh).
  void placeAgent(NavMeshAgent& a);
  struct Crowd;
  Crowd* crowd() const { return crowd_.get(); }

 private:
  void resetCrowd();
  void steerHome(NavMeshAgent& a, float dt);
  void arrive(NavMeshAgent& a);

  Engine& engine_;
  NavMesh mesh_;
  std::unique_ptr<Crowd> crowd_;
  std::vector<NavMeshAgent*> agents_;
  bool needsBuild_ = true;
};

}  // namespace hm
