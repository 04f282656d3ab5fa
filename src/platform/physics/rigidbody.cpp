/*
 * Calls that change motion go straight to the Bullet body while entry_ is set, and otherwise
 * collect in the velocity and pending members until the body joins the world. onEnable and
 * onDisable ask the world to add or remove it, and the world, a friend, can reach the same private
 * members. Vectors are checked for finite values before they reach either side. Position and
 * rotation go another way: they belong to the scene object and are read and written there.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>
#include "platform/core/engine.h"
#include "platform/physics/physics_detail.h"
#include "platform/core/scene_object.h"
#include "platform/base/text.h"

namespace hm {

HM_COMPONENT(Rigidbody);

namespace {
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// Values that are not finite would poison the simulation: refused with a warning.
bool Rigidbody::accept(Vec3 v, const char* what) const {
  if (finite(v)) return true;
  engine().log().warning(cat("Rigidbody on \"", object().path(), "\": ", what, " (", v.x, ", ", v.y, ", ", v.z,
                             ") is not finite; ignored"));
  return false;
}

using physics_detail::bt;
using physics_detail::hmv;
using physics_detail::worldOf;

void Rigidbody::describe(Describe<Rigidbody>& d) {
  d.field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("freezeRotation", &Rigidbody::freezeRotation)
      .op("wakeUp", &Rigidbody::wakeUp);
}

void Rigidbody::onEnable() { worldOf(engine()).addBody(*this); }
void Rigidbody::onDisable() { worldOf(engine()).removeBody(*this); }

Vec3 Rigidbody::velocity() const { return entry_ ? hmv(entry_->rigid()->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(Vec3 v) {
  if (!accept(v, "velocity")) return;
  if (!entry_) {
    velocity_ = v;
    return;
  }
  entry_->rigid()->setLinearVelocity(bt(v));
  // Bullet does not step a sleeping body, so without waking it the new velocity would have no
  // visible effect.
  entry_->rigid()->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  return entry_ ? hmv(entry_->rigid()->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  if (!accept(w, "angular velocity")) return;
  if (!entry_) {
    angularVelocity_ = w;
    return;
  }
  entry_->rigid()->setAngularVelocity(bt(w));
  entry_->rigid()->activate(true);
}

Vec3 Rigidbody::position() const { return object().position(); }
void Rigidbody::setPosition(Vec3 p) { object().setPosition(p); }
Quat Rigidbody::rotation() const { return object().rotation(); }
void Rigidbody::setRotation(Quat r) { object().setRotation(r); }

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  if (!accept(force, "force")) return;
  // The field may hold zero, a negative or NaN; using 1 then keeps the division below meaningful.
  // With mass 2, an Impulse of 10 changes velocity by 5, and an Acceleration of 10 becomes a force
  // of 20.
  float mass = this->mass > 0 && std::isfinite(this->mass) ? this->mass : 1;
  btRigidBody* r = entry_ ? entry_->rigid() : nullptr;
  if (r && entry_->kinematic) return;  // code moves kinematic bodies
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
      Vec3 f = mode == ForceMode::Force ? force : force * mass;
      if (r) r->applyCentralForce(bt(f));
      else pendingForce_ += f;
      break;
    }
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
      Vec3 dv = mode == ForceMode::Impulse ? force / mass : force;
      if (r) r->setLinearVelocity(r->getLinearVelocity() + bt(dv));
      else velocity_ += dv;
      break;
    }
  }
  if (r) r->activate(true);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  if (!accept(torque, "torque")) return;
  btRigidBody* r = entry_ ? entry_->rigid() : nullptr;
  if (r && entry_->kinematic) return;
  if (!r) {
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) pendingTorque_ += torque;
    else angularVelocity_ += torque;  // without a body, no inertia to divide by
    return;
  }
  btVector3 t = bt(torque);
  btVector3 invInertia = r->getInvInertiaDiagLocal();
  // Bullet stores the inverse inertia, with 0 for an axis that cannot turn. Such an axis gets
  // inertia 0 here, so scaled() yields no torque about it instead of dividing by zero.
  btVector3 inertia(invInertia.x() > 0 ? 1 / invInertia.x() : 0, invInertia.y() > 0 ? 1 / invInertia.y() : 0,
                    invInertia.z() > 0 ? 1 / invInertia.z() : 0);
  // Acceleration and velocity changes ignore the inertia: scale by it (in the body's axes).
  const btMatrix3x3& basis = r->getWorldTransform().getBasis();
  // v * basis multiplies by the transpose, which takes v from world to body axes; there the
  // inertia is diagonal, and the outer basis takes the product back to world axes.
  auto scaled = [&](const btVector3& v) { return basis * ((v * basis) * inertia); };
  switch (mode) {
    case ForceMode::Force: r->applyTorque(t); break;
    case ForceMode::Acceleration: r->applyTorque(scaled(t)); break;
    case ForceMode::Impulse: r->applyTorqueImpulse(t); break;
    // setAngularVelocity does not apply the angular factor itself, so it is multiplied in here to
    // keep locked axes still.
    case ForceMode::VelocityChange: r->setAngularVelocity(r->getAngularVelocity() + t * r->getAngularFactor()); break;
  }
  r->activate(true);
}

bool Rigidbody::isSleeping() const {
  return entry_ && !entry_->kinematic && !entry_->rigid()->isActive();
}

void Rigidbody::wakeUp() {
  if (entry_) entry_->rigid()->activate(true);
}

}  // namespace hm
