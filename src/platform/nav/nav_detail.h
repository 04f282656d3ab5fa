#pragma once
// Inside the navigation mesh: Detour's objects. Only .cpp files of this folder
// include this header.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/common.hpp>
#include <vector>
#include "platform/base/math.h"
#include "platform/nav/nav_world.h"

namespace hm::nav_detail {

struct MeshData {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  Vec3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
  std::vector<Vec3> triangles;  // the detail surface, for debug views
  int polygons = 0;

  MeshData() = default;
  MeshData(const MeshData&) = delete;
  MeshData& operator=(const MeshData&) = delete;
  ~MeshData() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }

  // The polygon nearest p within the half extents (0 when none) and the point on it.
  dtPolyRef nearest(Vec3 p, Vec3 halfExtents, Vec3& onMesh) const {
    dtPolyRef ref = 0;
    const float center[3] = {p.x, p.y, p.z}, extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float at[3];
    if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, at)) || !ref) return 0;
    onMesh = {at[0], at[1], at[2]};
    return ref;
  }

  // The nearest polygon anywhere, searching wider and wider around p.
  dtPolyRef nearestAnywhere(Vec3 p, Vec3& onMesh) const {
    Vec3 whole = (boundsMax - boundsMin) + glm::abs(p - (boundsMin + boundsMax) * 0.5f) + Vec3(1);
    for (Vec3 ext : {Vec3(1, 2, 1), Vec3(4, 8, 4), Vec3(16, 32, 16), whole})
      if (dtPolyRef ref = nearest(p, ext, onMesh)) return ref;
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
