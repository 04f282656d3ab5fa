#include "autoplay/route_map.h"

#include <algorithm>
#include <string>
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/character_controller.h"
#include "autoplay/angles.h"

namespace hm::autoplay {

RouteMap::RouteMap() = default;
RouteMap::~RouteMap() = default;

namespace {
// The surface of a box as triangles, wound outwards.
void appendBox(const Bounds& b, std::vector<Vec3>& out) {
  const Vec3 lo = b.min, hi = b.max;
  auto corner = [&](int i) { return Vec3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z); };
  // Each face as four corners in order, seen from outside (left-handed, +Y up).
  static constexpr int kFaces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : kFaces) {
    out.push_back(corner(f[0]));
    out.push_back(corner(f[1]));
    out.push_back(corner(f[2]));
    out.push_back(corner(f[0]));
    out.push_back(corner(f[2]));
    out.push_back(corner(f[3]));
  }
}
}  // namespace

bool RouteMap::build(const Engine& engine, const CharacterController& body, const std::vector<Bounds>& blocked) {
  const NavWorld* nav = engine.module<NavWorld>();
  if (!nav) return false;
  NavMeshSettings s = nav->settings;
  // Routes keep the player's skin off walls and rails; fine cells keep narrow
  // passages (a landing beside a stair rail) open at that width.
  s.agentRadius = body.radius + std::max(0.0f, body.skinWidth * 0.5f);
  s.cellSize = std::min(s.cellSize, 0.05f);
  s.agentHeight = body.height;
  s.maxClimb = std::min(s.maxClimb, body.stepOffset);
  s.maxSlope = std::min(s.maxSlope, body.slopeLimit);
  mesh_ = std::make_unique<NavMesh>();
  std::string error;
  std::vector<Vec3> triangles = nav->levelTriangles();
  for (const Bounds& b : blocked) appendBox(b, triangles);
  if (!mesh_->build(triangles, s, error)) {
    mesh_.reset();
    return false;
  }
  return true;
}

bool RouteMap::ready() const { return mesh_ && mesh_->valid(); }

std::vector<Vec3> RouteMap::route(Vec3 from, Vec3 to) const {
  if (!ready()) return {};
  // Start on the floor he stands on: the nearest point at about his feet's height,
  // not the top of a table beside him (or a floor above or below).
  if (auto level = mesh_->nearestPoint(from, {2.0f, 0.35f, 2.0f})) from = *level;
  return mesh_->findPath(from, to);
}

std::optional<Vec3> RouteMap::nearest(Vec3 p, Vec3 halfExtents) const {
  if (!ready()) return std::nullopt;
  return mesh_->nearestPoint(p, halfExtents);
}

bool RouteMap::reaches(Vec3 from, Vec3 to, float tolerance, float* length) const {
  const std::vector<Vec3> corners = route(from, to);
  if (corners.empty() || flatDistance(corners.back(), to) > tolerance || std::fabs(corners.back().y - to.y) > 0.6f)
    return false;
  if (length) *length = lengthOf(from, corners);
  return true;
}

float RouteMap::lengthOf(Vec3 from, const std::vector<Vec3>& corners) {
  float total = 0;
  Vec3 at = from;
  for (Vec3 c : corners) {
    total += distance(at, c);
    at = c;
  }
  return total;
}

}  // namespace hm::autoplay
