/*
 * Keeps one box in NavWorld matching a component's fields and its object's place. Enabling
 * registers the box and keeps the id it gets; update and setCarving both go through sync, which
 * compares the present state with what was last sent and passes on only the differences. Disabling
 * removes the box and clears the id, after which sync does nothing.
 */
#include "platform/nav/nav_mesh_obstacle.h"

#include <cmath>
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/nav/nav_world.h"
#include "platform/scene/scene_check_registry.h"
#include "platform/base/text.h"

namespace hm {

HM_COMPONENT(NavMeshObstacle);

// A box with no room in it holds nothing back: a door stop that stops no one.
HM_SCENE_CHECK("navigation obstacles", [](Engine& e, const SceneReport& report) {
  for (auto& o : e.objects()) {
    if (o->destroyed()) continue;
    for (const NavMeshObstacle* stop : o->getComponents<NavMeshObstacle>()) {
      const Vec3 s = stop->size;
      if (s.x > 0 && s.y > 0 && s.z > 0) continue;
      report(cat("NavMeshObstacle on \"", o->path(), "\": size (", s.x, ", ", s.y, ", ", s.z,
                 ") is not above zero on every axis; it holds nothing back"));
    }
  }
});

void NavMeshObstacle::describe(Describe<NavMeshObstacle>& d) {
  d.field("center", &NavMeshObstacle::center)
      .field("size", &NavMeshObstacle::size)
      .field("carving", &NavMeshObstacle::carving)
      .field("shutDoor", &NavMeshObstacle::shutDoor);
}

NavBox NavMeshObstacle::worldBox() const {
  const SceneObject& o = object();
  NavBox b;
  b.center = o.transformPoint(center);
  // The absolute value keeps a mirrored object's box positive: size 2 at scale -3 gives a half
  // extent of 3.
  b.halfExtents = glm::abs(size * o.lossyScale()) * 0.5f;
  const Vec3 right = o.right();
  // For example, a right vector of (0, 0, -1) gives atan2(1, 0), a yaw of 90 degrees.
  b.yawDegrees = std::atan2(-right.z, right.x) * kRad2Deg;  // +X turned towards -Z is a turn to the right
  return b;
}

void NavMeshObstacle::onEnable() {
  seenVersion_ = object().transformVersion();
  placed_ = worldBox();
  applied_ = carving;
  id_ = NavWorld::of(engine()).addObstacle(placed_, shutDoor ? NavCarve::Shut : NavCarve::Solid, applied_);
}

void NavMeshObstacle::onDisable() {
  if (id_ > 0) NavWorld::of(engine()).removeObstacle(id_);
  id_ = 0;
  applied_ = false;
}

void NavMeshObstacle::setCarving(bool on) {
  carving = on;
  sync();
}

void NavMeshObstacle::update() { sync(); }

// Brings the world's obstacle in line with the fields and the object's place.
void NavMeshObstacle::sync() {
  // Not registered: a changed `carving` stays in the field, and onEnable reads it from there.
  if (id_ <= 0) return;
  NavWorld& nav = NavWorld::of(engine());
  if (object().transformVersion() != seenVersion_) {
    seenVersion_ = object().transformVersion();
    // The version also changes when the box ends up where it was, so the boxes are compared before
    // a move is sent.
    if (NavBox now = worldBox(); !(now == placed_)) {
      placed_ = now;
      nav.moveObstacle(id_, placed_);
    }
  }
  if (carving != applied_) {
    applied_ = carving;
    nav.setObstacleCarved(id_, applied_);
  }
}

}  // namespace hm
