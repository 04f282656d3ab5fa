#pragma once
// Small physics scenes built in code for the physics and navigation tests.
#include <string>
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/core/scene_object.h"
#include "platform/base/text.h"
#include "support/harness.h"

namespace hm::test::phys {

inline PhysicsWorld& physics(TestWorld& w) { return PhysicsWorld::of(w.engine()); }

// A box collider on a new object; the object is switched on after the fields are
// set, so the collider joins the world with its real size.
inline BoxCollider& box(TestWorld& w, const std::string& name, Vec3 position, Vec3 size, bool trigger = false,
                        bool isStatic = true) {
  auto& o = w.object(name);
  o.setActive(false);
  o.setStatic(isStatic);
  o.setPosition(position);
  auto& c = w.add<BoxCollider>(o);
  c.size = size;
  c.isTrigger = trigger;
  o.setActive(true);
  return c;
}

// A 1 m ball with a rigid body.
inline Rigidbody& ball(TestWorld& w, const std::string& name, Vec3 position, float radius = 0.5f) {
  auto& o = w.object(name);
  o.setActive(false);
  o.setPosition(position);
  w.add<SphereCollider>(o).radius = radius;
  auto& rb = w.add<Rigidbody>(o);
  o.setActive(true);
  return rb;
}

// A character mover standing with its feet at `feet`.
inline CharacterController& mover(TestWorld& w, const std::string& name, Vec3 feet, float height = 1.8f,
                                  float radius = 0.4f) {
  auto& o = w.object(name);
  o.setActive(false);
  o.setPosition(feet);
  auto& cc = w.add<CharacterController>(o);
  cc.height = height;
  cc.radius = radius;
  cc.center = Vec3(0, height / 2 + cc.skinWidth, 0);
  o.setActive(true);
  return cc;
}

// Logs every contact call as "<object> <hook> <other object>".
struct ContactLog : Component {
  Collision last;
  void onTriggerEnter(Collider& o) override { note("trigger-enter", o.object()); }
  void onTriggerStay(Collider& o) override { note("trigger-stay", o.object()); }
  void onTriggerExit(Collider& o) override { note("trigger-exit", o.object()); }
  void onCollisionEnter(const Collision& c) override { last = c, note("collision-enter", *c.object); }
  void onCollisionStay(const Collision& c) override { last = c, note("collision-stay", *c.object); }
  void onCollisionExit(const Collision& c) override { last = c, note("collision-exit", *c.object); }
  void note(const char* hook, const SceneObject& other) { log(cat(object().name(), " ", hook, " ", other.name())); }
};

}  // namespace hm::test::phys
