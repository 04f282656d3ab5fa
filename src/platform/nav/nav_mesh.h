#pragma once
// A navigation mesh: the walkable surface of a level for agents of one size, built
// with Recast from world-space triangles and searched with Detour. The Recast and
// Detour objects stay inside; this header is all the rest of the game sees.
//
// The mesh is cut into square tiles. Obstacles (boxes) carve the tiles under them;
// adding, switching, moving or removing one rebuilds only those tiles, from the
// level as it was voxelised at build time, so switching an obstacle off gives back
// exactly the mesh (and the paths) there were before it was switched on.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "platform/base/math.h"

namespace hm {

namespace nav_detail {
struct MeshData;
}

// Build settings (the scene section "navigation"). Lengths in metres, the slope in
// degrees.
struct NavMeshSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2;
  float maxClimb = 0.4f;     // highest step an agent walks up
  float maxSlope = 45;
  float cellSize = 0.15f;    // horizontal resolution
  float cellHeight = 0.1f;   // vertical resolution
  float minRegionArea = 1;   // square metres: smaller walkable islands are dropped

  // Empty when usable, else what is wrong ("cellSize 0 is not above zero").
  std::string problem() const;
  bool operator==(const NavMeshSettings&) const = default;
};

// A box obstacle, turned yawDegrees about +Y. Agents keep their radius away from it;
// it takes the floor away wherever an agent standing there would reach into it.
struct NavBox {
  Vec3 center{0, 0, 0};
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};
  float yawDegrees = 0;
  bool operator==(const NavBox&) const = default;
};

// What an obstacle does to the floor under it.
enum class NavCarve {
  Shut,   // a shut door: agents stay out; routes of someone who opens doors cross it
  Solid,  // nobody crosses
};

// Whether a search may cross the floor under shut doors.
enum class NavPass { KeepOut, ThroughShutDoors };

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Builds from triangles, three points each; a face is walkable when
  // cross(b - a, c - a) points up (within maxSlope). False with `error` set, and the
  // mesh empty, when it cannot. Obstacles added before are kept and carved in.
  bool build(const std::vector<Vec3>& triangles, const NavMeshSettings& settings, std::string& error);
  // Drops the mesh and its obstacles.
  void clear();
  bool valid() const;
  const NavMeshSettings& settings() const;

  // Obstacles, each carved while active. Ids are above 0; an unknown id is ignored.
  // Each call rebuilds the tiles the obstacle covers (before and after), at once.
  int addObstacle(const NavBox& box, NavCarve carve, bool active = true);
  void setObstacleActive(int id, bool active);
  void moveObstacle(int id, const NavBox& box);
  void removeObstacle(int id);
  // Tiles rebuilt for obstacles since the mesh was built (a measure for benchmarks).
  long tilesRebuilt() const;
  int tileCount() const;

  // The surface as world-space triangles, three points each, facing up.
  std::vector<Vec3> triangles() const;
  int polygonCount() const;

  // The nearest point of the mesh within `halfExtents` of p.
  std::optional<Vec3> nearestPoint(Vec3 p, Vec3 halfExtents, NavPass pass = NavPass::KeepOut) const;
  // The nearest point anywhere on the mesh (searching wider and wider).
  std::optional<Vec3> nearestPointAnywhere(Vec3 p, NavPass pass = NavPass::KeepOut) const;
  // Corners of the shortest path from `from` to `to` (both taken to the nearest
  // points of the mesh), ending at the point nearest `to` that can be reached.
  // Empty when either end is off the mesh.
  std::vector<Vec3> findPath(Vec3 from, Vec3 to, NavPass pass = NavPass::KeepOut) const;

  nav_detail::MeshData* detail() const { return data_.get(); }

 private:
  struct Obstacle {
    NavBox box;
    NavCarve carve;
    bool active;
  };
  void rebuildTilesUnder(const Obstacle& o);

  std::unique_ptr<nav_detail::MeshData> data_;
  NavMeshSettings settings_;
  std::map<int, Obstacle> obstacles_;
  int nextObstacle_ = 1;
};

}  // namespace hm
