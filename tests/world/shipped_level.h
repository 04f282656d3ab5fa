#pragma once
// A shipped level loaded as the game loads it, with a test's hands: find objects by
// path, stand the player where he can see a thing within reach and turn him to it, and
// tap what the camera looks at the way a finger would. For tests about the content,
// not about walking.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "support/harness.h"

namespace hm::test {

struct ShippedLevel {
  TestWorld w{shippedContent()};

  SceneObject& at(const std::string& path) {
    SceneObject* o = w.engine().findAny(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) throw std::runtime_error("no " + path);
    return *o;
  }
  SceneObject& player() { return at("Player"); }
  SceneObject& camera() { return at("Main Camera"); }

  // Stands the player where he can see `target` within reach and turns him to it.
  bool standFacing(SceneObject& target, float reach = 3.2f) {
    const Collider* c = target.getComponent<Collider>();
    if (!c) return false;
    const Vec3 goal = c->bounds().center();
    auto& physics = PhysicsWorld::of(w.engine());
    const float eyeAboveFeet = camera().position().y - (player().position().y - 1.0f);
    for (float r : {1.1f, 1.5f, 0.8f, 2.0f, 2.5f}) {
      for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 8;
        const Vec3 probe{goal.x + r * std::cos(a), goal.y + 0.3f, goal.z + r * std::sin(a)};
        auto floor = physics.raycast(probe, {0, -1, 0}, 2.8f);
        if (!floor || floor->normal.y < 0.9f) continue;
        const Vec3 feet = floor->point;
        const Vec3 eye = feet + Vec3{0, eyeAboveFeet, 0};
        if (length(goal - eye) > reach) continue;
        bool blocked = false;
        for (Collider* other : physics.overlapSphere(feet + Vec3{0, 0.95f, 0}, 0.36f, LayerMask::defaultRaycast(),
                                                     QueryTriggers::Ignore))
          blocked = blocked || &other->object() != &player();
        if (blocked) continue;
        auto seen = physics.linecast(eye, goal);
        if (!seen || seen->object != &target) continue;
        place(feet, goal);
        return true;
      }
    }
    return false;
  }
  void place(Vec3 feet, Vec3 goal) {
    player().setPosition(feet + Vec3{0, 1.0f, 0});
    PhysicsWorld::of(w.engine()).syncTransforms();
    w.step();
    const Vec3 d = goal - camera().position();
    const float yaw = std::atan2(d.x, d.z) * 180 / 3.14159265f;
    const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 180 / 3.14159265f;
    player().setEulerAngles({0, yaw, 0});
    at("Head").setLocalEulerAngles({pitch, 0, 0});
  }
  // Taps what the camera looks at, the way a finger would.
  void tapAt(SceneObject& target) {
    const Vec3 p = Camera::main(w.engine())->worldToScreenPoint(target.getComponent<Collider>()->bounds().center());
    w.tap(0, {p.x, p.y});
    w.step();
  }
  bool reachAndTap(const std::string& path) {
    SceneObject& o = at(path);
    if (!standFacing(o)) return false;
    tapAt(o);
    return true;
  }
};

}  // namespace hm::test
