#pragma once
// A navigation mesh: the walkable surface of a level for agents of one size, built
// with Recast from world-space triangles and searched with Detour. The Recast and
// Detour objects stay inside; this header is all the rest of the game sees.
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
};

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Builds from triangles, three points each; a face is walkable when
  // cross(b - a, c - a) points up (within maxSlope). False with `error` set, and the
  // mesh empty, when it cannot.
  bool build(const std::vector<Vec3>& triangles, const NavMeshSettings& settings, std::string& error);
  void clear();
  bool valid() const;
  const NavMeshSettings& settings() const;

  // The surface as world-space triangles, three points each, facing up.
  std::vector<Vec3> triangles() const;
  int polygonCount() const;

  // The nearest point of the mesh within `halfExtents` of p.
  std::optional<Vec3> nearestPoint(Vec3 p, Vec3 halfExtents) const;
  // The nearest point anywhere on the mesh (searching wider and wider).
  std::optional<Vec3> nearestPointAnywhere(Vec3 p) const;
  // Corners of the shortest path from `from` to `to` (both taken to the nearest
  // points of the mesh), ending at the point nearest `to` that can be reached.
  // Empty when either end is off the mesh.
  std::vector<Vec3> findPath(Vec3 from, Vec3 to) const;

  nav_detail::MeshData* detail() const { return data_.get(); }

 private:
  std::unique_ptr<nav_detail::MeshData> data_;
  NavMeshSettings settings_;
};

}  // namespace hm
