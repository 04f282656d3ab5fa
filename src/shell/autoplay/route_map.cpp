/*
 * Builds a navigation mesh from the level's triangles, fitted to the player's body, and answers
 * path questions on it. build() must succeed first: until then route() is empty, nearest() has no
 * value and reaches() is false. reaches() judges and measures the corners that route() returns.
 */
#include "shell/autoplay/route_map.h"

#include <algorithm>
#include <string>
#include "platform/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/character_controller.h"
#include "shell/autoplay/angles.h"

namespace hm::autoplay {

RouteMap::RouteMap() = default;
RouteMap::~RouteMap() = default;

bool RouteMap::build(const Engine& engine, const CharacterController& body) {
  const NavWorld* nav = engine.module<NavWorld>();
  if (!nav) return false;
  NavMeshSettings s = nav->settings;
  // A little wider than the player, so that routes keep him off walls and corners.
  s.agentRadius = body.radius + 0.05f;
  s.agentHeight = body.height;
  // The smaller limit wins, so the body can only tighten the level's settings: a climb of 0.5 with
  // a step offset of 0.3 gives 0.3.
  s.maxClimb = std::min(s.maxClimb, body.stepOffset);
  s.maxSlope = std::min(s.maxSlope, body.slopeLimit);
  mesh_ = std::make_unique<NavMesh>();
  std::string error;
  if (!mesh_->build(nav->levelTriangles(), s, error)) {
    // Any earlier mesh is already gone here, so a failed rebuild leaves the map not ready.
    mesh_.reset();
    return false;
  }
  return true;
}

bool RouteMap::ready() const { return mesh_ && mesh_->valid(); }

std::vector<Vec3> RouteMap::route(Vec3 from, Vec3 to) const {
  if (!ready()) return {};
  return mesh_->findPath(from, to);
}

std::optional<Vec3> RouteMap::nearest(Vec3 p, Vec3 halfExtents) const {
  if (!ready()) return std::nullopt;
  return mesh_->nearestPoint(p, halfExtents);
}

bool RouteMap::reaches(Vec3 from, Vec3 to, float tolerance, float* length) const {
  const std::vector<Vec3> corners = route(from, to);
  // A path alone is not enough: its last corner must lie within tolerance on the flat and 0.6 in
  // height, which rejects a spot on the floor above or below. On failure, length is left
  // untouched.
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
