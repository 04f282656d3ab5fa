#pragma once
// Inside the navigation mesh: Detour's objects. Only .cpp files of this folder
// include this header.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <glm/common.hpp>
#include <memory>
#include <vector>
#include "platform/base/math.h"
#include "platform/nav/nav_world.h"

namespace hm::nav_detail {

// Polygon flags: every polygon is walkable; those under a shut door also say so.
constexpr unsigned short kWalkFlag = 1;
constexpr unsigned short kShutFlag = 2;
// The Recast area of the floor under a shut door.
constexpr unsigned char kShutArea = 1;

// Recast's working objects, freed however the build ends.
struct RcFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RcFree>;

// One tile: the level voxelised over it (and a border around it), kept to carve
// obstacles into and rebuild from; its part of the Detour mesh.
struct Tile {
  int x = 0, z = 0;
  float bmin[3]{}, bmax[3]{};  // with the border
  RcPtr<rcCompactHeightfield> chf;
  std::vector<unsigned char> areas;  // the walkable areas before any obstacle
  dtTileRef ref = 0;
  int polygons = 0;
  std::vector<Vec3> triangles;  // its detail surface, for debug views
};

struct MeshData {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter keepOut;       // stays off the floor under shut doors
  dtQueryFilter throughShut;   // crosses it
  rcConfig cfg{};              // a tile's build settings (the grid of one tile with its border)
  int tileCells = 0;           // a tile's side without the border, in cells
  std::vector<Tile> tiles;
  long tilesRebuilt = 0;
  Vec3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};

  MeshData() {
    keepOut.setIncludeFlags(kWalkFlag);
    keepOut.setExcludeFlags(kShutFlag);
    throughShut.setIncludeFlags(kWalkFlag);
    throughShut.setExcludeFlags(0);
  }

  MeshData(const MeshData&) = delete;
  MeshData& operator=(const MeshData&) = delete;
  ~MeshData() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }

  const dtQueryFilter& filter(NavPass pass) const { return pass == NavPass::KeepOut ? keepOut : throughShut; }

  // The polygon nearest p within the half extents (0 when none) and the point on it.
  dtPolyRef nearest(Vec3 p, Vec3 halfExtents, Vec3& onMesh, NavPass pass = NavPass::KeepOut) const {
    dtPolyRef ref = 0;
    const float center[3] = {p.x, p.y, p.z}, extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float at[3];
    if (dtStatusFailed(query->findNearestPoly(center, extents, &filter(pass), &ref, at)) || !ref) return 0;
    onMesh = {at[0], at[1], at[2]};
    return ref;
  }

  // The nearest polygon anywhere, searching wider and wider around p.
  dtPolyRef nearestAnywhere(Vec3 p, Vec3& onMesh, NavPass pass = NavPass::KeepOut) const {
    Vec3 whole = (boundsMax - boundsMin) + glm::abs(p - (boundsMin + boundsMax) * 0.5f) + Vec3(1);
    for (Vec3 ext : {Vec3(1, 2, 1), Vec3(4, 8, 4), Vec3(16, 32, 16), whole})
      if (dtPolyRef ref = nearest(p, ext, onMesh, pass)) return ref;
    return 0;
  }
};

}  // namespace hm::nav_detail

namespace hm {

struct NavWorld::Crowd {
  dtCrowd* crowd = dtAllocCrowd();
  Crowd() = default;
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;
  ~Crowd() { dtFreeCrowd(crowd); }
};

}  // namespace hm
