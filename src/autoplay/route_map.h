#pragma once
// The automatic player's map of where it can walk: a navigation mesh of the level
// built for the player's own size (the scene's agents may be of another size), and
// the routes over it. Doors and other moving things are not in it; the player opens
// doors as it meets them.
#include <memory>
#include <optional>
#include <vector>
#include "platform/base/math.h"
#include "platform/physics/bounds.h"

namespace hm {
class CharacterController;
class Engine;
class NavMesh;
}  // namespace hm

namespace hm::autoplay {

class RouteMap {
 public:
  RouteMap();
  ~RouteMap();

  // Builds the mesh from the level of the running scene, with boxes that it must
  // keep out of (doors that will not open now); false when it cannot.
  bool build(const Engine& engine, const CharacterController& body, const std::vector<Bounds>& blocked = {});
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
  std::unique_ptr<NavMesh> mesh_;
};

}  // namespace hm::autoplay
