// Building the navigation mesh with Recast (voxelise the triangles, keep what
// agents can stand on, trace regions into polygons) and handing it to Detour.
#include "platform/nav/nav_mesh.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <cmath>
#include "platform/nav/nav_detail.h"
#include "platform/base/text.h"

namespace hm {

namespace {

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

constexpr int kMaxVertsPerPoly = 6;
constexpr long kMaxCells = 4096L * 4096L;  // a bigger grid would take too long and too much memory
constexpr int kPathLength = 512;

bool positive(float v) { return v > 0 && std::isfinite(v); }

}  // namespace

std::string NavMeshSettings::problem() const {
  struct Named {
    const char* name;
    float value;
  };
  for (Named n : {Named{"agentRadius", agentRadius}, Named{"agentHeight", agentHeight}, Named{"cellSize", cellSize},
                  Named{"cellHeight", cellHeight}})
    if (!positive(n.value)) return cat(n.name, " ", n.value, " is not above zero");
  if (!(maxClimb >= 0) || !std::isfinite(maxClimb)) return cat("maxClimb ", maxClimb, " is negative");
  if (!(minRegionArea >= 0) || !std::isfinite(minRegionArea)) return cat("minRegionArea ", minRegionArea, " is negative");
  if (!(maxSlope > 0 && maxSlope < 90)) return cat("maxSlope ", maxSlope, " is not between 0 and 90");
  return {};
}

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

void NavMesh::clear() { data_.reset(); }
bool NavMesh::valid() const { return data_ != nullptr; }
const NavMeshSettings& NavMesh::settings() const { return settings_; }
int NavMesh::polygonCount() const { return data_ ? data_->polygons : 0; }
std::vector<Vec3> NavMesh::triangles() const { return data_ ? data_->triangles : std::vector<Vec3>{}; }

bool NavMesh::build(const std::vector<Vec3>& tris, const NavMeshSettings& s, std::string& error) {
  clear();
  settings_ = s;
  if (std::string why = s.problem(); !why.empty()) {
    error = why;
    return false;
  }
  if (tris.size() < 3) {
    error = "there is no static geometry to walk on";
    return false;
  }
  std::vector<float> verts;
  verts.reserve(tris.size() * 3);
  for (Vec3 v : tris) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      error = "the geometry has a point that is not finite";
      return false;
    }
    verts.insert(verts.end(), {v.x, v.y, v.z});
  }
  const int nverts = static_cast<int>(tris.size());
  const int ntris = nverts / 3;
  std::vector<int> indices(static_cast<std::size_t>(ntris) * 3);
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12 / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.detailSampleDist = s.cellSize * 6;
  cfg.detailSampleMaxError = s.cellHeight;
  rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
  // Recast rounds span tops up to whole cells; starting the grid a hair above the
  // lowest point keeps surfaces a whole number of cells above it exact.
  cfg.bmin[1] += cfg.ch * 1e-3f;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (static_cast<long>(cfg.width) * cfg.height > kMaxCells) {
    error = cat("the level (", cfg.width, " x ", cfg.height, " cells) is too large for cellSize ", s.cellSize);
    return false;
  }

  rcContext ctx(false);
  RcPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "out of memory for the height field";
    return false;
  }
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, indices.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, indices.data(), areas.data(), ntris, *solid,
                            cfg.walkableClimb)) {
    error = "the geometry could not be voxelised";
    return false;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "the walkable regions could not be built";
    return false;
  }
  RcPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    error = "the region outlines could not be traced";
    return false;
  }
  RcPtr<rcPolyMesh> poly(rcAllocPolyMesh());
  if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) {
    error = "the polygons could not be built";
    return false;
  }
  RcPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
    error = "the surface heights could not be sampled";
    return false;
  }
  if (poly->npolys == 0) {
    error = "nothing is walkable for agents of this size (no upward faces wide and high enough)";
    return false;
  }
  if (poly->nverts >= 0xffff) {
    error = "the mesh has too many vertices; use a larger cellSize";
    return false;
  }
  for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
  // The detail heights come out one cell above the span tops; put them on them.
  for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= cfg.ch;

  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* navData = nullptr;
  int navSize = 0;
  if (!dtCreateNavMeshData(&params, &navData, &navSize)) {
    error = "Detour refused the polygons";
    return false;
  }
  auto data = std::make_unique<nav_detail::MeshData>();
  data->mesh = dtAllocNavMesh();
  if (!data->mesh || dtStatusFailed(data->mesh->init(navData, navSize, DT_TILE_FREE_DATA))) {
    dtFree(navData);
    error = "Detour could not load the mesh";
    return false;
  }
  data->query = dtAllocNavMeshQuery();
  if (!data->query || dtStatusFailed(data->query->init(data->mesh, 2048))) {
    error = "Detour could not search the mesh";
    return false;
  }
  data->boundsMin = {poly->bmin[0], poly->bmin[1], poly->bmin[2]};
  data->boundsMax = {poly->bmax[0], poly->bmax[1], poly->bmax[2]};
  data->polygons = poly->npolys;
  for (int m = 0; m < detail->nmeshes; ++m) {
    const unsigned int* sub = &detail->meshes[m * 4];
    for (unsigned int t = 0; t < sub[3]; ++t) {
      const unsigned char* tri = &detail->tris[(sub[2] + t) * 4];
      Vec3 p[3];
      for (int k = 0; k < 3; ++k) {
        const float* v = &detail->verts[(sub[0] + tri[k]) * 3];
        p[k] = {v[0], v[1], v[2]};
      }
      if (cross(p[1] - p[0], p[2] - p[0]).y < 0) std::swap(p[1], p[2]);
      data->triangles.insert(data->triangles.end(), {p[0], p[1], p[2]});
    }
  }
  data_ = std::move(data);
  return true;
}

std::optional<Vec3> NavMesh::nearestPoint(Vec3 p, Vec3 halfExtents) const {
  Vec3 at;
  if (!data_ || !data_->nearest(p, halfExtents, at)) return std::nullopt;
  return at;
}

std::optional<Vec3> NavMesh::nearestPointAnywhere(Vec3 p) const {
  Vec3 at;
  if (!data_ || !data_->nearestAnywhere(p, at)) return std::nullopt;
  return at;
}

std::vector<Vec3> NavMesh::findPath(Vec3 from, Vec3 to) const {
  if (!data_) return {};
  Vec3 a, b;
  Vec3 ext{2, 4, 2};
  dtPolyRef start = data_->nearest(from, ext, a);
  dtPolyRef end = data_->nearest(to, ext, b);
  if (!start || !end) return {};
  dtPolyRef path[kPathLength];
  int count = 0;
  const float fa[3] = {a.x, a.y, a.z}, fb[3] = {b.x, b.y, b.z};
  if (dtStatusFailed(data_->query->findPath(start, end, fa, fb, &data_->filter, path, &count, kPathLength)) || !count)
    return {};
  float last[3] = {fb[0], fb[1], fb[2]};
  if (path[count - 1] != end) data_->query->closestPointOnPoly(path[count - 1], fb, last, nullptr);  // partial
  float corners[kPathLength * 3];
  int ncorners = 0;
  data_->query->findStraightPath(fa, last, path, count, corners, nullptr, nullptr, &ncorners, kPathLength);
  std::vector<Vec3> out;
  for (int i = 0; i < ncorners; ++i) out.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
  return out;
}

}  // namespace hm
