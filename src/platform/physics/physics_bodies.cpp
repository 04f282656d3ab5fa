// Rigid bodies in Bullet: a compound of the colliders that move with the body,
// its mass and settings, teleports, and writing the simulated pose back.
#include <algorithm>
#include <cmath>
#include "platform/core/engine.h"
#include "platform/physics/physics_detail.h"
#include "platform/physics/rigidbody.h"
#include "platform/core/scene_object.h"
#include "platform/base/text.h"

namespace hm::physics_detail {

// Scale is left out, as a Bullet pose holds only rotation and position.
btTransform World::objectFrame(const Entry& body) {
  const SceneObject& o = body.body->object();
  return btTransform(bt(o.rotation()), bt(o.position()));
}

btTransform World::bodyFrame(const Entry& body) {
  // Puts the frame's origin at the centre of mass: an unrotated object at (10, 0, 0) with com (0,
  // 1, 0) gives (10, 1, 0). writeBack undoes this.
  return objectFrame(body) * btTransform(btQuaternion::getIdentity(), body.com);
}

btTransform World::childTransform(const Entry& body, const ColliderNode& n) const {
  return bodyFrame(body).inverse() * worldTransformOf(n);
}

void World::attachToBody(Entry& body, ColliderNode& n) {
  // nodes[i] must stay compound child i, which refreshBodyShape relies on, so the index is taken
  // before the child is added.
  n.child = body.compound->getNumChildShapes();
  body.compound->addChildShape(childTransform(body, n), n.shape.get());
  body.nodes.push_back(&n);
  n.entry = &body;
  refreshBodyShape(body);
}

void World::detachFromBody(ColliderNode& n) {
  Entry& body = *n.entry;
  auto i = static_cast<std::size_t>(n.child);
  body.compound->removeChildShapeByIndex(n.child);  // moves the last child into its place
  // Follows Bullet's swap: removing child 1 of 4 makes child 3 the new child 1. For the last child
  // this assigns it to itself.
  body.nodes[i] = body.nodes.back();
  body.nodes[i]->child = static_cast<int>(i);
  body.nodes.pop_back();
  refreshBodyShape(body);
}

// The body turns about the centre of its colliders (weighted by their size), not
// about its object's origin: children are placed around that point.
void World::refreshBodyShape(Entry& body) {
  btCompoundShape& c = *body.compound;
  btVector3 sum(0, 0, 0);
  float total = 0;
  std::vector<btTransform> placed;  // each child relative to the body object
  for (ColliderNode* n : body.nodes) {
    placed.push_back(objectFrame(body).inverse() * worldTransformOf(*n));
    btVector3 min, max;
    n->shape->getAabb(btTransform::getIdentity(), min, max);
    btVector3 size = max - min;
    // Box volume stands in for mass, and the floor keeps a flat shape from weighing nothing.
    // Weights 1 at x = 0 and 3 at x = 4 put com at x = 3.
    float weight = std::max(size.x() * size.y() * size.z(), 1e-9f);
    sum += placed.back().getOrigin() * weight;
    total += weight;
  }
  body.com = total > 0 ? sum / total : btVector3(0, 0, 0);
  for (int i = 0; i < c.getNumChildShapes(); ++i) {
    btTransform t = placed[static_cast<std::size_t>(i)];
    t.setOrigin(t.getOrigin() - body.com);
    // false puts off the compound's bounds, which are recalculated once after the loop.
    c.updateChildTransform(i, t, false);
  }
  c.recalculateLocalAabb();
  btRigidBody* r = body.rigid();
  // A shifted com moves the body frame. Bullet's pose follows so that the object stays put, and
  // the interpolation pose too, so that the shift is not read as motion.
  r->setWorldTransform(bodyFrame(body));
  r->setInterpolationWorldTransform(r->getWorldTransform());
  btCollisionShape* want = c.getNumChildShapes() > 0 ? static_cast<btCollisionShape*>(&c) : &emptyShape_;
  r->setCollisionShape(want);
  // Forced, since inertia and the sweep sizes depend on the shape even when no setting has
  // changed.
  applyBodySettings(body, true);
}

void World::applyBodySettings(Entry& e, bool force) {
  Rigidbody& rb = *e.body;
  float mass = rb.mass;
  // Written as !(mass > 0) so that NaN fails too. The warning comes once, and again only after a
  // valid mass has been seen in between.
  if (!(mass > 0) || !std::isfinite(mass)) {
    if (!e.warnedMass)
      engine_.log().warning(cat("Rigidbody on \"", rb.object().path(), "\": mass ", mass, " is not above zero; 1 is used"));
    e.warnedMass = true;
    mass = 1;
  } else {
    e.warnedMass = false;
  }
  if (!force && mass == e.mass && rb.isKinematic == e.kinematic && rb.useGravity == e.gravity &&
      rb.freezeRotation == e.frozen)
    return;
  btRigidBody* r = e.rigid();
  // Bullet files a body under its group and mask when it is added, so it leaves the world here and
  // rejoins at the end with the new ones.
  if (r->getBroadphaseHandle()) world_.removeRigidBody(r);
  e.mass = mass;
  e.kinematic = rb.isKinematic;
  e.gravity = rb.useGravity;
  e.frozen = rb.freezeRotation;
  int flags = r->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (e.kinematic) {
    r->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    r->setMassProps(0, btVector3(0, 0, 0));
    r->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    r->setCollisionFlags(flags);
    btVector3 inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a body without colliders
    if (e.compound->getNumChildShapes() > 0) e.compound->calculateLocalInertia(mass, inertia);
    r->setMassProps(mass, inertia);
    // setActivationState would not lift the DISABLE_DEACTIVATION that a kinematic body was given;
    // forcing the state does.
    r->forceActivationState(ACTIVE_TAG);
    r->setDeactivationTime(0);
  }
  // Without this flag addRigidBody would overwrite the gravity set below with the world's.
  // setGravity has to follow setMassProps, because it stores a force scaled by the mass.
  r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  r->setGravity(e.gravity ? bt(PhysicsWorld::kGravity) : btVector3(0, 0, 0));
  r->setAngularFactor(e.frozen ? 0 : 1);
  r->updateInertiaTensor();
  // Small fast bodies sweep a sphere between steps instead of passing through.
  btVector3 min, max;
  r->getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
  btVector3 size = max - min;
  float smallest = std::min({size.x(), size.y(), size.z()});
  // With a smallest side of 0.2, the sweep starts once a step moves the body more than 0.1, using
  // a sphere of radius 0.04.
  if (smallest > 0 && std::isfinite(smallest) && !e.kinematic) {
    r->setCcdMotionThreshold(smallest * 0.5f);
    r->setCcdSweptSphereRadius(smallest * 0.2f);
  }
  int grp = e.kinematic ? group::Kinematic : group::Dynamic;
  // A pair forms only when each side's mask holds the other's group, so two kinematic bodies never
  // pair, nor does a kinematic body with level geometry.
  int mask = e.kinematic ? group::Dynamic : group::Static | group::Kinematic | group::Dynamic | group::Mover;
  world_.addRigidBody(r, grp, mask);
}

void World::teleport(Entry& e) {
  btRigidBody* r = e.rigid();
  if (!finitePose(e.body->object())) {  // refused: the body stays, and puts its object back
    if (!e.warnedPose)
      engine_.log().warning(cat("Rigidbody on \"", e.body->object().path(),
                                "\": moved to a position that is not finite; it stays where it was"));
    e.warnedPose = true;
    // writeBack skips sleeping bodies, and it is what puts a simulated body's object back.
    r->activate(true);
    return;
  }
  e.warnedPose = false;
  btTransform t = bodyFrame(e);
  r->setWorldTransform(t);
  // A kinematic body keeps its last pose for the step, which gives it the move's velocity.
  if (!e.kinematic) r->setInterpolationWorldTransform(t);
  r->activate(true);
  // Updates the broadphase box at once, so queries before the next step find the body in its new
  // place.
  world_.updateSingleAabb(r);
}

void World::addBody(Rigidbody& rb) {
  if (rb.entry_) return;
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &emptyShape_);
  auto r = std::make_unique<btRigidBody>(info);
  const SceneObject& o = rb.object();
  r->setWorldTransform(btTransform(bt(o.rotation()), bt(o.position())));
  r->setInterpolationWorldTransform(r->getWorldTransform());
  btRigidBody* raw = r.get();
  Entry& e = addEntry(EntryKind::Body, std::move(r));
  e.body = &rb;
  e.compound = std::make_unique<btCompoundShape>();
  e.seenVersion = o.transformVersion();
  rb.entry_ = &e;
  // Has to come before the torque below, which Bullet scales by the angular factor set here.
  applyBodySettings(e, true);
  raw->setLinearVelocity(bt(rb.velocity_));
  raw->setAngularVelocity(bt(rb.angularVelocity_));
  raw->applyCentralForce(bt(rb.pendingForce_));
  raw->applyTorque(bt(rb.pendingTorque_));
  // Cleared so that switching the body off and on does not apply them twice.
  rb.pendingForce_ = rb.pendingTorque_ = Vec3(0);
  // Colliders below it now move with it.
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    ColliderNode& n = *nodes_[i];
    // Only colliders whose body changes are placed anew; those for which findBody still gives the
    // same body stay as they are.
    if (!n.isMover && n.collider->object().isChildOf(o) && findBody(*n.collider) != n.body) {
      unplace(n);
      place(n);
    }
  }
}

void World::removeBody(Rigidbody& rb) {
  Entry* e = rb.entry_;
  if (!e) return;
  // Kept in the component, where addBody picks them up when the body returns.
  rb.velocity_ = hmv(e->rigid()->getLinearVelocity());
  rb.angularVelocity_ = hmv(e->rigid()->getAngularVelocity());
  std::vector<ColliderNode*> riders;
  for (auto& n : nodes_)
    if (n->body == &rb) riders.push_back(n.get());
  // The riders leave while the entry and its compound still exist, since their shapes hang in it.
  for (ColliderNode* n : riders) unplace(*n);
  rb.entry_ = nullptr;
  removeEntry(*e);
  for (ColliderNode* n : riders) place(*n);  // level geometry again, or the next body up
}

void World::writeBack() {
  for (auto& ep : entries_) {
    Entry& e = *ep;
    if (!e.simulated() || !e.rigid()->isActive()) continue;
    // Goes back from the centre of mass to the object's origin: an unrotated body at (10, 1, 0)
    // with com (0, 1, 0) puts the object at (10, 0, 0).
    btTransform t = e.rigid()->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -e.com);
    SceneObject& o = e.body->object();
    o.setPositionAndRotation(hmv(t.getOrigin()), glm::normalize(hmq(t.getRotation())));
    // Marks this write as seen, for the body and then for its colliders, which moved along with
    // it; otherwise it would look like a move made by code.
    e.seenVersion = o.transformVersion();
    for (ColliderNode* n : e.nodes) n->seenVersion = n->collider->object().transformVersion();
  }
}

}  // namespace hm::physics_detail
