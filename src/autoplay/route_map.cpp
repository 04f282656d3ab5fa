#include "autoplay/route_map.h"

#include <algorithm>
#include <cmath>
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/character_controller.h"
#include "autoplay/angles.h"

namespace hm::autoplay {

RouteMap::RouteMap() = default;
// The boxes stay with the mesh, which is this map's size only and goes with the
// scene; the engine may be gone before the map.
RouteMap::~RouteMap() = default;

namespace {
bool sameBox(const Bounds& a, const Bounds& b) { return a.min == b.min && a.max == b.max; }
}  // namespace

bool RouteMap::keepOut(const Engine& engine, const CharacterController& body, const std::vector<Bounds>& blocked) {
  NavWorld* nav = engine.module<NavWorld>();
  if (!nav) return false;
  if (nav != nav_ || !ready()) {
    kept_.clear();  // the boxes went with the old mesh
    nav_ = nav;
    NavMeshSettings s = nav->settings;
    // Routes keep the player's skin off walls and rails; fine cells keep narrow
    // passages (a landing beside a stair rail) open at that width.
    s.agentRadius = body.radius + std::max(0.0f, body.skinWidth * 0.5f);
    s.cellSize = std::min(s.cellSize, 0.05f);
    s.agentHeight = body.height;
    s.maxClimb = std::min(s.maxClimb, body.stepOffset);
    s.maxSlope = std::min(s.maxSlope, body.slopeLimit);
    generation_ = nav->sceneGeneration();
    mesh_ = nav->meshFor(s);
    if (!mesh_) return false;
  }
  // Let in what is no longer given, then keep out what is new.
  std::erase_if(kept_, [&](const Kept& k) {
    const bool still = std::any_of(blocked.begin(), blocked.end(), [&](const Bounds& b) { return sameBox(b, k.box); });
    if (!still) mesh_->removeObstacle(k.obstacle);
    return !still;
  });
  for (const Bounds& b : blocked) {
    if (std::any_of(kept_.begin(), kept_.end(), [&](const Kept& k) { return sameBox(b, k.box); })) continue;
    kept_.push_back({b, mesh_->addObstacle({b.center(), b.extents(), 0}, NavCarve::Solid)});
  }
  return true;
}

bool RouteMap::ready() const { return mesh_ && nav_ && nav_->sceneGeneration() == generation_ && mesh_->valid(); }

std::vector<Vec3> RouteMap::route(Vec3 from, Vec3 to) const {
  if (!ready()) return {};
  // Start on the floor he stands on: the nearest point at about his feet's height,
  // not the top of a table beside him (or a floor above or below).
  if (auto level = mesh_->nearestPoint(from, {2.0f, 0.35f, 2.0f}, NavPass::ThroughShutDoors)) from = *level;
  return mesh_->findPath(from, to, NavPass::ThroughShutDoors);
}

std::optional<Vec3> RouteMap::nearest(Vec3 p, Vec3 halfExtents) const {
  if (!ready()) return std::nullopt;
  return mesh_->nearestPoint(p, halfExtents, NavPass::ThroughShutDoors);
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
