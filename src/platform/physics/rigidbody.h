#pragma once
// A rigid body: its object (with the colliders on it and its children) is moved by
// the physics simulation. Gravity is (0, -9.81, 0). Fields can change at any time;
// the body takes them up at the next physics step.
//
// Setting the object's position or rotation in code teleports the body there (no
// sweep in between); its velocity is kept. A kinematic body is not simulated: it
// follows its object and pushes dynamic bodies out of the way.
#include "platform/core/component.h"
#include "platform/base/math.h"

namespace hm {

namespace physics_detail {
struct Entry;
class World;
}  // namespace physics_detail

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
 public:
  float mass = 1;           // kilograms; a value that is not above zero is used as 1 (with a warning)
  float drag = 0;           // linear damping: v *= 1 / (1 + dt * drag) each step
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;  // the simulation never turns the body

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(Vec3 w);

  Vec3 position() const;         // the object's
  void setPosition(Vec3 p);      // teleport
  Quat rotation() const;
  void setRotation(Quat r);

  // Force: newtons over the next step; Acceleration: the same without mass;
  // Impulse: an immediate change of momentum; VelocityChange: of velocity.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

  bool isSleeping() const;
  void wakeUp();

  static void describe(Describe<Rigidbody>& d);

 protected:
  void onEnable() final;
  void onDisable() final;

 private:
  friend class physics_detail::World;
  bool accept(Vec3 v, const char* what) const;
  physics_detail::Entry* entry_ = nullptr;
  // Kept while the body is out of the world and handed over when it joins.
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  Vec3 pendingForce_{0, 0, 0};
  Vec3 pendingTorque_{0, 0, 0};
};

}  // namespace hm
