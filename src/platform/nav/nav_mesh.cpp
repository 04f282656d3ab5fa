// Building the navigation mesh with Recast (voxelise the triangles, keep what
// agents can stand on, trace regions into polygons) tile by tile, handing each tile
// to Detour, and carving obstacles into the tiles they cover.
#include "platform/nav/nav_mesh.h"

#include <DetourNavMeshBuilder.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include "platform/nav/nav_detail.h"
#include "platform/base/text.h"

namespace hm {

namespace {

using nav_detail::RcPtr;
using nav_detail::Tile;

// Six is also the most corners Detour accepts in one polygon, so a larger value makes
// dtCreateNavMeshData refuse every tile.
constexpr int kMaxVertsPerPoly = 6;
// Checked against the whole level's grid, not one tile's. At 0.15 m cells it allows a square level
// about 614 m on a side.
constexpr long kMaxCells = 4096L * 4096L;  // a bigger grid would take too long and too much memory
// Caps both the polygons and the corners of one findPath, whose buffers live on the stack. A
// longer route ends early.
constexpr int kPathLength = 512;
constexpr float kTileMetres = 6;  // a tile's side: small enough that a door rebuilds little
constexpr int kMinTileCells = 64;  // coarse tiles are cheap to rebuild; fewer of them cost less border

// NaN fails the comparison and infinity the second test.
bool positive(float v) { return v > 0 && std::isfinite(v); }

// The smallest power of two not below v: 5 gives 8, while 0 and 1 give 1. v must not exceed 2^31,
// the largest power an unsigned int holds here.
unsigned int nextPow2(unsigned int v) {
  unsigned int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Rounds up, so it is exact only for powers of two: 16 gives 4, and 15 gives 4 as well.
int log2Of(unsigned int v) {
  int r = 0;
  while ((1u << r) < v) ++r;
  return r;
}

// The level's triangles and what is known of them before tiling.
struct Level {
  // Three floats per point and three points per triangle, with no sharing between triangles.
  std::vector<float> verts;
  std::vector<int> indices;
  // One Recast area per triangle; 0 means it cannot be walked on.
  std::vector<unsigned char> areas;
  std::vector<float> flatBounds;  // per triangle: min x, min z, max x, max z
};

// The box's footprint widened by `grow` on every side, as four corners (x, y, z).
void footprint(const NavBox& b, float grow, float out[12]) {
  // At yaw 90 the cosine is 0 and the sine 1, so a corner at (hx, hz) lands at (+hz, -hx) from the
  // centre.
  const float a = b.yawDegrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  const float hx = b.halfExtents.x + grow, hz = b.halfExtents.z + grow;
  const float corners[4][2] = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
  for (int i = 0; i < 4; ++i) {
    // Left-handed, +Y up: turning by yaw takes +Z towards +X.
    out[i * 3 + 0] = b.center.x + corners[i][0] * c + corners[i][1] * s;
    // The height is only a filler: rcMarkConvexPolyArea reads x and z from the corners and takes
    // its vertical range separately.
    out[i * 3 + 1] = b.center.y;
    out[i * 3 + 2] = b.center.z - corners[i][0] * s + corners[i][1] * c;
  }
}

// Compares the axis-aligned bounds of the footprint and ignores height. A turned box may thus
// count as over a tile it misses, which costs a needless rebuild but never skips a needed one.
bool overlapsFlat(const float poly[12], const float bmin[3], const float bmax[3]) {
  float lo[2] = {poly[0], poly[2]}, hi[2] = {poly[0], poly[2]};
  for (int i = 1; i < 4; ++i) {
    lo[0] = std::min(lo[0], poly[i * 3]);
    hi[0] = std::max(hi[0], poly[i * 3]);
    lo[1] = std::min(lo[1], poly[i * 3 + 2]);
    hi[1] = std::max(hi[1], poly[i * 3 + 2]);
  }
  return lo[0] <= bmax[0] && hi[0] >= bmin[0] && lo[1] <= bmax[2] && hi[1] >= bmin[2];
}

}  // namespace

// Reports the first setting that fails. The four sizes must be above zero because build divides by
// the cell sizes; maxClimb and minRegionArea may be 0.
std::string NavMeshSettings::problem() const {
  struct Named {
    const char* name;
    float value;
  };
  for (Named n : {Named{"agentRadius", agentRadius}, Named{"agentHeight", agentHeight}, Named{"cellSize", cellSize},
                  Named{"cellHeight", cellHeight}})
    if (!positive(n.value)) return cat(n.name, " ", n.value, " is not above zero");
  // Written as a negated comparison so that NaN is refused too; `maxClimb < 0` would let it
  // through.
  if (!(maxClimb >= 0) || !std::isfinite(maxClimb)) return cat("maxClimb ", maxClimb, " is negative");
  if (!(minRegionArea >= 0) || !std::isfinite(minRegionArea)) return cat("minRegionArea ", minRegionArea, " is negative");
  if (!(maxSlope > 0 && maxSlope < 90)) return cat("maxSlope ", maxSlope, " is not between 0 and 90");
  return {};
}

// Constructor and destructor are defined here because the unique_ptr needs the complete MeshData,
// which the header only declares.
NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

// The id counter keeps running, so ids handed out before a clear are not reused for new obstacles.
void NavMesh::clear() {
  data_.reset();
  obstacles_.clear();
}
bool NavMesh::valid() const { return data_ != nullptr; }
const NavMeshSettings& NavMesh::settings() const { return settings_; }
// The count lives in MeshData, so each build starts it again from 0.
long NavMesh::tilesRebuilt() const { return data_ ? data_->tilesRebuilt : 0; }
// Tiles where nothing could be stood on are not stored, so this can be less than the grid's
// columns times rows.
int NavMesh::tileCount() const { return data_ ? static_cast<int>(data_->tiles.size()) : 0; }

int NavMesh::polygonCount() const {
  int n = 0;
  if (data_)
    for (const Tile& t : data_->tiles) n += t.polygons;
  return n;
}

std::vector<Vec3> NavMesh::triangles() const {
  std::vector<Vec3> out;
  if (data_)
    for (const Tile& t : data_->tiles) out.insert(out.end(), t.triangles.begin(), t.triangles.end());
  return out;
}

namespace {

// Voxelises the level over one tile and its border, down to the eroded walkable
// spans; false when nothing there can be stood on.
bool voxelise(const Level& level, const rcConfig& cfg, Tile& tile, std::string& error) {
  // False turns off Recast's logging and timers.
  rcContext ctx(false);
  RcPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, tile.bmin, tile.bmax, cfg.cs, cfg.ch)) {
    error = "out of memory for the height field";
    return false;
  }
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  const std::size_t ntris = level.areas.size();
  for (std::size_t t = 0; t < ntris; ++t) {
    const float* fb = &level.flatBounds[t * 4];
    // Bounds include the border, so a triangle near a seam goes into each tile whose border it
    // reaches. Leaving it out would make neighbouring tiles disagree at their shared edge.
    if (fb[0] > tile.bmax[0] || fb[2] < tile.bmin[0] || fb[1] > tile.bmax[2] || fb[3] < tile.bmin[2]) continue;
    tris.insert(tris.end(), {level.indices[t * 3], level.indices[t * 3 + 1], level.indices[t * 3 + 2]});
    areas.push_back(level.areas[t]);
  }
  // False with `error` left empty tells build that this tile merely has no floor, which is not a
  // failure.
  if (areas.empty()) return false;
  // The indices picked above still number the whole level's points, so the full vertex array goes
  // along with them.
  const int nverts = static_cast<int>(level.verts.size() / 3);
  if (!rcRasterizeTriangles(&ctx, level.verts.data(), nverts, tris.data(), areas.data(), static_cast<int>(areas.size()),
                            *solid, cfg.walkableClimb)) {
    error = "the geometry could not be voxelised";
    return false;
  }
  // The order matters. Low obstacles within the climb height become walkable first, so the later
  // filters judge them as floor; then spans beside a drop too big to climb go, then those without
  // headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  tile.chf.reset(rcAllocCompactHeightfield());
  // Erosion pulls the floor back from walls and edges by the agent's radius, so an agent can be
  // treated as a point on what remains.
  if (!tile.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *tile.chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *tile.chf)) {
    error = "the walkable regions could not be built";
    return false;
  }
  // Copied after erosion and before carving: rebuildTile starts from this copy each time, with no
  // need to voxelise the triangles again.
  tile.areas.assign(tile.chf->areas, tile.chf->areas + tile.chf->spanCount);
  return std::any_of(tile.areas.begin(), tile.areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; });
}

}  // namespace

// Carves the active obstacles into the tile's spans and rebuilds its polygons, in
// place of its old part of the Detour mesh.
static bool rebuildTile(nav_detail::MeshData& d, Tile& tile, const NavMeshSettings& s,
                        const std::vector<std::pair<NavBox, NavCarve>>& carved, std::string& error) {
  const rcConfig& cfg = d.cfg;
  rcCompactHeightfield& chf = *tile.chf;
  rcContext ctx(false);
  // Undoes the marks of the previous carving. Without it the floor under an obstacle since moved
  // or switched off would stay gone.
  std::memcpy(chf.areas, tile.areas.data(), tile.areas.size());
  // Shut doors first, so that a solid obstacle over one wins.
  for (NavCarve kind : {NavCarve::Shut, NavCarve::Solid})
    for (const auto& [box, carve] : carved) {
      if (carve != kind) continue;
      float poly[12];
      // The floor was eroded before the box was known, so the box is widened by the radius
      // instead. A half extent of 0.5 and a radius of 0.5 keep agents' centres 1 m from the box's
      // centre line.
      footprint(box, s.agentRadius, poly);
      if (!overlapsFlat(poly, tile.bmin, tile.bmax)) continue;
      // Floors from which an agent standing would reach into the box.
      const float low = box.center.y - box.halfExtents.y - s.agentHeight + cfg.ch * 0.5f;
      // For a box 2 m tall centred at y 1, agents 2 m high and 0.1 m cells, low is -1.95 and high
      // is 2. Floor at 0 is carved; floor at -2, where an agent's head just touches the underside,
      // lies below the range.
      const float high = box.center.y + box.halfExtents.y;
      rcMarkConvexPolyArea(&ctx, poly, 4, low, high, kind == NavCarve::Shut ? nav_detail::kShutArea : RC_NULL_AREA, chf);
    }
  RcPtr<rcContourSet> contours(rcAllocContourSet());
  RcPtr<rcPolyMesh> poly(rcAllocPolyMesh());
  RcPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  // Regions grow from the distance field, so it has to be computed anew after carving. A region
  // never mixes areas, which gives the floor under a shut door polygons of its own.
  if (!rcBuildDistanceField(&ctx, chf) || !rcBuildRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "the walkable regions could not be built";
    return false;
  }
  if (!contours || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    error = "the region outlines could not be traced";
    return false;
  }
  if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) {
    error = "the polygons could not be built";
    return false;
  }
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
    error = "the surface heights could not be sampled";
    return false;
  }
  // Polygons store their corners as 16-bit vertex numbers, with 0xffff kept to mean no vertex.
  if (poly->nverts >= 0xffff) {
    error = "the mesh has too many vertices; use a larger cellSize";
    return false;
  }
  // The old part goes only once all the Recast steps have succeeded, but before addTile, since
  // Detour refuses a second tile at the same place. Detour owns the old data and frees it, hence
  // the null outputs.
  if (tile.ref) d.mesh->removeTile(tile.ref, nullptr, nullptr);
  tile.ref = 0;
  tile.polygons = 0;
  tile.triangles.clear();
  // Obstacles may cover all of a tile's floor. That is a success with ref 0, and it must return
  // here because dtCreateNavMeshData refuses an empty mesh.
  if (poly->npolys == 0) return true;
  // The query filters look at these flags, not at the areas: KeepOut rejects kShutFlag, while the
  // other filter needs only kWalkFlag.
  for (int i = 0; i < poly->npolys; ++i)
    poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? nav_detail::kWalkFlag
                     : poly->areas[i] == nav_detail::kShutArea ? nav_detail::kWalkFlag | nav_detail::kShutFlag
                                                               : 0;
  // The detail heights come out one cell above the span tops; put them on them.
  for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= cfg.ch;

  // Zeroed so that the fields not set below, such as those for off-mesh links, say there are none.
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
  // Detour wants these three in metres, unlike the cell counts of the same names in rcConfig.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  params.tileX = tile.x;
  // Detour's tile grid calls its second axis y; here it runs along world z.
  params.tileY = tile.z;
  params.tileLayer = 0;
  // Recast has already taken the border off the polygon mesh's bounds. Using tile.bmin here would
  // shift the tile by the border's width.
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The tree lets nearest-polygon searches skip most of a tile's polygons.
  params.buildBvTree = true;
  unsigned char* navData = nullptr;
  int navSize = 0;
  if (!dtCreateNavMeshData(&params, &navData, &navSize)) {
    error = "Detour refused the polygons";
    return false;
  }
  // DT_TILE_FREE_DATA hands navData to Detour only if the tile is added; on failure it still
  // belongs to this function and is freed below. The new ref replaces the old one, and polygon
  // refs taken from the old tile no longer hold.
  if (dtStatusFailed(d.mesh->addTile(navData, navSize, DT_TILE_FREE_DATA, 0, &tile.ref))) {
    dtFree(navData);
    error = "Detour could not take a tile (too many polygons in it; use a larger cellSize)";
    return false;
  }
  tile.polygons = poly->npolys;
  for (int m = 0; m < detail->nmeshes; ++m) {
    // Four numbers per polygon: first vertex, vertex count, first triangle, triangle count.
    const unsigned int* sub = &detail->meshes[m * 4];
    for (unsigned int t = 0; t < sub[3]; ++t) {
      // Each triangle is four bytes, three corners counted from the polygon's first vertex and a
      // flag byte that is not needed here.
      const unsigned char* tri = &detail->tris[(sub[2] + t) * 4];
      Vec3 p[3];
      for (int k = 0; k < 3; ++k) {
        const float* v = &detail->verts[(sub[0] + tri[k]) * 3];
        p[k] = {v[0], v[1], v[2]};
      }
      // Makes the triangle face up, as triangles() promises. For (0,0,0), (1,0,0), (0,0,1) the
      // cross product's y is -1, so the last two points are swapped.
      if (cross(p[1] - p[0], p[2] - p[0]).y < 0) std::swap(p[1], p[2]);
      tile.triangles.insert(tile.triangles.end(), {p[0], p[1], p[2]});
    }
  }
  return true;
}

// Works on a local MeshData and moves it into data_ as the last step, so any early return leaves
// the mesh empty. The settings are replaced even when the build fails, and the obstacles stay.
bool NavMesh::build(const std::vector<Vec3>& tris, const NavMeshSettings& s, std::string& error) {
  data_.reset();
  settings_ = s;
  if (std::string why = s.problem(); !why.empty()) {
    error = why;
    return false;
  }
  if (tris.size() < 3) {
    error = "there is no static geometry to walk on";
    return false;
  }
  Level level;
  level.verts.reserve(tris.size() * 3);
  for (Vec3 v : tris) {
    // One infinite or NaN point would spoil the bounds and with them the size of the grid.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      error = "the geometry has a point that is not finite";
      return false;
    }
    level.verts.insert(level.verts.end(), {v.x, v.y, v.z});
  }
  const int nverts = static_cast<int>(tris.size());
  // Rounds down: 7 points make 2 triangles, and the point left over only counts towards the
  // bounds.
  const int ntris = nverts / 3;
  level.indices.resize(static_cast<std::size_t>(ntris) * 3);
  // Points are not shared, so each index is simply its own position.
  for (std::size_t i = 0; i < level.indices.size(); ++i) level.indices[i] = static_cast<int>(i);
  level.flatBounds.resize(static_cast<std::size_t>(ntris) * 4);
  for (int t = 0; t < ntris; ++t) {
    float* fb = &level.flatBounds[t * 4];
    const Vec3 a = tris[t * 3], b = tris[t * 3 + 1], c = tris[t * 3 + 2];
    fb[0] = std::min({a.x, b.x, c.x});
    fb[1] = std::min({a.z, b.z, c.z});
    fb[2] = std::max({a.x, b.x, c.x});
    fb[3] = std::max({a.z, b.z, c.z});
  }

  auto data = std::make_unique<nav_detail::MeshData>();
  rcConfig& cfg = data->cfg;
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Each rounding errs on the strict side: height and radius up, climb down. The defaults give 20
  // cells of height, 4 of climb and 4 of radius, so the 0.5 m radius acts as 0.6 m.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12 / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  // Square metres into cells: 1 m² at 0.15 m cells is 1 / 0.0225, cut to 44.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
  // Counted in cells, so unlike the line above it covers less ground when cells are smaller.
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.detailSampleDist = s.cellSize * 6;
  cfg.detailSampleMaxError = s.cellHeight;
  float bmin[3], bmax[3];
  rcCalcBounds(level.verts.data(), nverts, bmin, bmax);
  // Recast rounds span tops up to whole cells; starting the grid a hair above the
  // lowest point keeps surfaces a whole number of cells above it exact.
  bmin[1] += cfg.ch * 1e-3f;
  int gridW = 0, gridH = 0;
  rcCalcGridSize(bmin, bmax, cfg.cs, &gridW, &gridH);
  if (static_cast<long>(gridW) * gridH > kMaxCells) {
    error = cat("the level (", gridW, " x ", gridH, " cells) is too large for cellSize ", s.cellSize);
    return false;
  }
  // rcMarkWalkableTriangles writes only the triangles that are flat enough, so the rest must
  // already be 0.
  level.areas.assign(static_cast<std::size_t>(ntris), 0);
  {
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, level.verts.data(), nverts, level.indices.data(), ntris,
                            level.areas.data());
  }
  // At 0.15 m cells 6 m is about 40 cells, raised to 64, which makes tiles 9.6 m wide; at 0.01 m
  // the 512 limit applies.
  const int ts = std::clamp(static_cast<int>(kTileMetres / s.cellSize), kMinTileCells, 512);
  cfg.tileSize = ts;
  // The border lets erosion and region building see past the tile's edge, so that adjoining tiles
  // meet. By default it is 4 + 3 = 7 cells, and a tile's grid 64 + 14 = 78.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.height = ts + cfg.borderSize * 2;
  data->tileCells = ts;
  // Rounds up: 100 cells in tiles of 64 need 2.
  const int tilesX = (gridW + ts - 1) / ts, tilesZ = (gridH + ts - 1) / ts;
  const int tileBits = log2Of(nextPow2(static_cast<unsigned int>(tilesX * tilesZ)));
  // Detour's 32-bit polygon refs keep at least 10 bits to tell reused tiles apart, leaving 22 for
  // tile and polygon numbers. At 14 tile bits, 8 are left: 256 polygons per tile.
  if (tileBits > 14) {
    error = cat("the level (", tilesX, " x ", tilesZ, " tiles) is too large for cellSize ", s.cellSize);
    return false;
  }
  const int polyBits = std::min(22 - tileBits, 16);
  dtNavMeshParams np{};
  // The origin must be the corner the tiles are counted from below, and the tile width must leave
  // out the border, or Detour would look for polygons in the wrong tile.
  rcVcopy(np.orig, bmin);
  np.tileWidth = np.tileHeight = ts * cfg.cs;
  np.maxTiles = 1 << tileBits;
  np.maxPolys = 1 << polyBits;
  data->mesh = dtAllocNavMesh();
  if (!data->mesh || dtStatusFailed(data->mesh->init(&np))) {
    error = "Detour could not set up the mesh";
    return false;
  }
  data->query = dtAllocNavMeshQuery();
  // A search visits at most 2048 nodes; one that runs out settles for the best partial route
  // found.
  if (!data->query || dtStatusFailed(data->query->init(data->mesh, 2048))) {
    error = "Detour could not search the mesh";
    return false;
  }
  std::vector<std::pair<NavBox, NavCarve>> carved;
  // Obstacles added before the build, or kept from an earlier mesh, are carved from the start.
  for (const auto& [id, o] : obstacles_)
    if (o.active) carved.emplace_back(o.box, o.carve);
  const float pad = cfg.borderSize * cfg.cs, side = ts * cfg.cs;
  for (int z = 0; z < tilesZ; ++z)
    for (int x = 0; x < tilesX; ++x) {
      Tile tile;
      tile.x = x;
      tile.z = z;
      tile.bmin[0] = bmin[0] + x * side - pad;
      tile.bmin[1] = bmin[1];
      tile.bmin[2] = bmin[2] + z * side - pad;
      tile.bmax[0] = bmin[0] + (x + 1) * side + pad;
      tile.bmax[1] = bmax[1];
      tile.bmax[2] = bmin[2] + (z + 1) * side + pad;
      if (!voxelise(level, cfg, tile, error)) {
        if (!error.empty()) return false;
        // Nothing to keep: obstacles only take floor away, so this tile could never gain polygons
        // later.
        continue;
      }
      if (!rebuildTile(*data, tile, s, carved, error)) return false;
      data->tiles.push_back(std::move(tile));
    }
  bool any = false;
  // Counted after carving, so floor taken by active obstacles does not count as walkable.
  for (const Tile& t : data->tiles) any = any || t.polygons > 0;
  if (!any) {
    error = "nothing is walkable for agents of this size (no upward faces wide and high enough)";
    return false;
  }
  // nearestAnywhere sizes its last, widest search from these bounds.
  data->boundsMin = {bmin[0], bmin[1], bmin[2]};
  data->boundsMax = {bmax[0], bmax[1], bmax[2]};
  data_ = std::move(data);
  return true;
}

// `o` only selects the tiles; what gets carved is read from obstacles_. Callers must therefore
// update the map first. Before a build there is nothing to do, as build carves the map's obstacles
// itself.
void NavMesh::rebuildTilesUnder(const Obstacle& o) {
  if (!data_) return;
  float poly[12];
  // The same widening as in rebuildTile, so the tiles picked are those whose floor the box can
  // change.
  footprint(o.box, settings_.agentRadius, poly);
  std::vector<std::pair<NavBox, NavCarve>> carved;
  for (const auto& [id, other] : obstacles_)
    if (other.active) carved.emplace_back(other.box, other.carve);
  for (Tile& tile : data_->tiles) {
    if (!overlapsFlat(poly, tile.bmin, tile.bmax)) continue;
    std::string error;
    if (!rebuildTile(*data_, tile, settings_, carved, error)) {
      // Out of memory, or a tile the obstacles made too complex: it stays without
      // polygons rather than half built.
      if (tile.ref) data_->mesh->removeTile(tile.ref, nullptr, nullptr);
      // The tile's spans and areas are kept, so a later rebuild can bring its polygons back.
      tile.ref = 0;
      tile.polygons = 0;
      tile.triangles.clear();
    }
    // Failed rebuilds count too, and a move counts a tile twice when it lies under both the old
    // and the new box.
    ++data_->tilesRebuilt;
  }
}

int NavMesh::addObstacle(const NavBox& box, NavCarve carve, bool active) {
  const int id = nextObstacle_++;
  // Stored before the rebuild, which reads the map. An inactive obstacle costs no rebuild until it
  // is switched on.
  Obstacle& o = obstacles_[id] = Obstacle{box, carve, active};
  if (active) rebuildTilesUnder(o);
  return id;
}

void NavMesh::setObstacleActive(int id, bool active) {
  auto it = obstacles_.find(id);
  // Setting the state it already has skips the rebuild, so repeated calls are cheap.
  if (it == obstacles_.end() || it->second.active == active) return;
  it->second.active = active;
  rebuildTilesUnder(it->second);
}

void NavMesh::moveObstacle(int id, const NavBox& box) {
  auto it = obstacles_.find(id);
  if (it == obstacles_.end() || it->second.box == box) return;
  // A copy, because the next line overwrites the box. Both rebuilds see the new box: the first
  // gives back the floor at the old place, the second carves the new one.
  const Obstacle before = it->second;
  it->second.box = box;
  if (!before.active) return;
  rebuildTilesUnder(before);
  rebuildTilesUnder(it->second);
}

void NavMesh::removeObstacle(int id) {
  auto it = obstacles_.find(id);
  if (it == obstacles_.end()) return;
  // Copied and erased before the rebuild, so that the tiles under it are carved without it.
  const Obstacle gone = it->second;
  obstacles_.erase(it);
  if (gone.active) rebuildTilesUnder(gone);
}

std::optional<Vec3> NavMesh::nearestPoint(Vec3 p, Vec3 halfExtents, NavPass pass) const {
  Vec3 at;
  if (!data_ || !data_->nearest(p, halfExtents, at, pass)) return std::nullopt;
  return at;
}

// Empty only when there is no mesh or the search finds no polygon that `pass` allows.
std::optional<Vec3> NavMesh::nearestPointAnywhere(Vec3 p, NavPass pass) const {
  Vec3 at;
  if (!data_ || !data_->nearestAnywhere(p, at, pass)) return std::nullopt;
  return at;
}

std::vector<Vec3> NavMesh::findPath(Vec3 from, Vec3 to, NavPass pass) const {
  if (!data_) return {};
  Vec3 a, b;
  // An end more than 2 m sideways or 4 m up or down from the mesh counts as off it.
  Vec3 ext{2, 4, 2};
  dtPolyRef start = data_->nearest(from, ext, a, pass);
  dtPolyRef end = data_->nearest(to, ext, b, pass);
  if (!start || !end) return {};
  dtPolyRef path[kPathLength];
  int count = 0;
  const float fa[3] = {a.x, a.y, a.z}, fb[3] = {b.x, b.y, b.z};
  const dtQueryFilter& filter = data_->filter(pass);
  // An unreachable goal is not a failure: Detour then returns the polygons leading to the one
  // nearest the goal.
  if (dtStatusFailed(data_->query->findPath(start, end, fa, fb, &filter, path, &count, kPathLength)) || !count)
    return {};
  // The route must end on its last polygon, so a partial one aims at the point there closest to
  // the goal instead of the goal itself.
  float last[3] = {fb[0], fb[1], fb[2]};
  if (path[count - 1] != end) data_->query->closestPointOnPoly(path[count - 1], fb, last, nullptr);  // partial
  float corners[kPathLength * 3];
  int ncorners = 0;
  // Pulls the polygon route taut into corners, from the start point to `last`.
  data_->query->findStraightPath(fa, last, path, count, corners, nullptr, nullptr, &ncorners, kPathLength);
  std::vector<Vec3> out;
  for (int i = 0; i < ncorners; ++i) out.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
  return out;
}

}  // namespace hm
