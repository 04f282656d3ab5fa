#pragma once
// The automatic player's map of where it can walk: the scene's navigation mesh for
// the player's own size (the scene's agents may be of another size), and the routes
// over it. Routes cross shut doors (the player opens doors as he meets them); the
// boxes the player has to keep out of now (doors that will not open, leaves and
// drawers standing open into the room) are obstacles of this mesh only.
#include <cstdint>
#include <optional>
#include <vector>
#include "platform/base/math.h"
#include "platform/physics/bounds.h"

namespace hm {
class CharacterController;
class Engine;
class NavMesh;
class NavWorld;
}  // namespace hm

namespace hm::autoplay {

class RouteMap {
 public:
  RouteMap();
  ~RouteMap();
  RouteMap(const RouteMap&) = delete;
  RouteMap& operator=(const RouteMap&) = delete;

  // Takes the mesh for the player's size from the running scene (built the first
  // time it is asked for), and keeps out of it exactly the boxes given: boxes kept
  // out before and not given now are let in again. False when there is no mesh.
  bool keepOut(const Engine& engine, const CharacterController& body, const std::vector<Bounds>& blocked);
  // There is a mesh, and it is the running scene's.
  bool ready() const;

  // Corners of the shortest route from `from` (a point at his feet), ending at the
  // reachable point nearest `to`; empty when either end is off the mesh.
  std::vector<Vec3> route(Vec3 from, Vec3 to) const;
  // The mesh point nearest `p` within the box of `halfExtents` around it.
  std::optional<Vec3> nearest(Vec3 p, Vec3 halfExtents) const;
  // Whether a route from `from` ends within `tolerance` of `to` (flat distance).
  bool reaches(Vec3 from, Vec3 to, float tolerance, float* length = nullptr) const;

  static float lengthOf(Vec3 from, const std::vector<Vec3>& corners);

 private:
  struct Kept {
    Bounds box;
    int obstacle;
  };
  NavWorld* nav_ = nullptr;
  NavMesh* mesh_ = nullptr;
  std::uint64_t generation_ = 0;  // the scene's meshes the mesh belongs to
  std::vector<Kept> kept_;
};

}  // namespace hm::autoplay
