// What is in the physics world: colliders joining and leaving, rigid bodies and
// their compounds, and keeping all of it in step with the scene objects.
#include <algorithm>
#include <cmath>
#include "platform/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_detail.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/text.h"

namespace hm::physics_detail {

bool ColliderNode::moving() const {
  return isMover || moved || body != nullptr || (entry && entry->kind == EntryKind::Body);
}

World::World(Engine& engine)
    : engine_(engine), dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
  world_.setGravity(bt(PhysicsWorld::kGravity));
}

// Colliders and bodies leave with their objects, which the engine destroys before its
// modules; anything still here is dropped without calls.
World::~World() {
  for (auto& e : entries_) world_.removeCollisionObject(e->object.get());
}

int World::colliderCount() const {
  return static_cast<int>(std::count_if(nodes_.begin(), nodes_.end(), [](auto& n) { return n->entry != nullptr; }));
}

int World::bodyCount() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e->kind == EntryKind::Body; }));
}

ColliderNode* World::nodeOf(const btCollisionObject* o, int child) const {
  Entry* e = o ? entryOf(o) : nullptr;
  if (!e || e->nodes.empty()) return nullptr;
  if (e->kind != EntryKind::Body) return e->nodes[0];
  return child >= 0 && static_cast<std::size_t>(child) < e->nodes.size() ? e->nodes[static_cast<std::size_t>(child)]
                                                                        : nullptr;
}

Rigidbody* World::findBody(const Collider& c) const {
  for (const SceneObject* o = &c.object(); o; o = o->parent())
    for (Rigidbody* rb : o->getComponents<Rigidbody>())
      if (rb->entry_) return rb;
  return nullptr;
}

void World::wakeAround(const btVector3& min, const btVector3& max) {
  struct Wake : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* p) override {
      if (auto* r = btRigidBody::upcast(static_cast<btCollisionObject*>(p->m_clientObject)))
        if (!r->isStaticOrKinematicObject()) r->activate(true);
      return true;
    }
  } wake;
  btVector3 pad(0.05f, 0.05f, 0.05f);
  broadphase_.aabbTest(min - pad, max + pad, wake);
}

// ---- colliders ----

void World::addCollider(Collider& c) {
  if (c.node_) return;
  auto node = std::make_unique<ColliderNode>();
  ColliderNode& n = *node;
  n.collider = &c;
  n.life = c.lifeRef();
  n.index = nodes_.size();
  n.isMover = dynamic_cast<CharacterController*>(&c) != nullptr;
  n.seenVersion = c.object().transformVersion();
  c.node_ = &n;
  nodes_.push_back(std::move(node));
  place(n);
}

void World::removeCollider(Collider& c) {
  ColliderNode* n = c.node_;
  if (!n) return;
  unplace(*n);
  c.node_ = nullptr;
  std::size_t i = n->index;
  if (i + 1 != nodes_.size()) {
    nodes_[i] = std::move(nodes_.back());
    nodes_[i]->index = i;
  }
  nodes_.pop_back();
  endPairsOf(c);
}

void World::place(ColliderNode& n) {
  n.desc = n.collider->shapeDesc();
  if (n.isMover) n.desc.trigger = false;
  n.scale = scaleOf(*n.collider);
  std::string why = shapeProblem(n.desc, n.scale);
  if (why.empty() && !finitePose(n.collider->object())) why = "the object is not at a finite position";
  if (!why.empty()) {
    if (!n.warned)
      engine_.log().warning(cat(n.collider->typeName(), " on \"", n.collider->object().path(), "\": ", why,
                                "; left out of physics"));
    n.warned = true;
    return;
  }
  n.warned = false;
  buildShape(n);
  n.body = n.isMover ? nullptr : findBody(*n.collider);
  // Mesh colliders are never simulated: under a body they follow it as kinematic obstacles.
  if (n.body && !n.trigger() && n.desc.kind != ShapeDesc::Kind::Mesh) attachToBody(*n.body->entry_, n);
  else addSolid(n);
  setIgnoreLinks(n, true);
}

void World::unplace(ColliderNode& n) {
  if (n.entry) {
    setIgnoreLinks(n, false);
    Entry& e = *n.entry;
    if (e.kind == EntryKind::Body) {
      detachFromBody(n);
    } else {
      btVector3 min, max;
      e.object->getCollisionShape()->getAabb(e.object->getWorldTransform(), min, max);
      removeEntry(e);
      if (!n.trigger()) wakeAround(min, max);  // what rested on it falls
    }
  }
  n.entry = nullptr;
  n.child = -1;
  n.shape.reset();
  n.mesh.reset();
}

Entry& World::addEntry(EntryKind kind, std::unique_ptr<btCollisionObject> object) {
  auto e = std::make_unique<Entry>();
  e->kind = kind;
  e->object = std::move(object);
  e->object->setUserPointer(e.get());
  e->index = entries_.size();
  entries_.push_back(std::move(e));
  return *entries_.back();
}

void World::removeEntry(Entry& e) {
  world_.removeCollisionObject(e.object.get());
  std::size_t i = e.index;
  if (i + 1 != entries_.size()) {
    entries_[i] = std::move(entries_.back());
    entries_[i]->index = i;
  }
  entries_.pop_back();
}

void World::addSolid(ColliderNode& n) {
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(n.shape.get());
  object->setWorldTransform(worldTransformOf(n));
  Entry& e = addEntry(n.isMover ? EntryKind::Mover : EntryKind::Solid, std::move(object));
  e.nodes = {&n};
  n.entry = &e;
  n.child = -1;
  setSolidFlags(e);
}

// (Re)enters a solid entry with the flags and broadphase group its collider needs.
void World::setSolidFlags(Entry& e) {
  ColliderNode& n = *e.nodes[0];
  btCollisionObject* o = e.object.get();
  if (o->getBroadphaseHandle()) world_.removeCollisionObject(o);
  int flags = n.moving() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  int grp = n.moving() ? group::Kinematic : group::Static;
  int mask = group::Dynamic;
  if (n.isMover) {
    grp = group::Mover;
  } else if (n.trigger()) {
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    grp = group::Trigger;
    mask = 0;
  }
  o->setCollisionFlags(flags);
  if (n.moving()) o->forceActivationState(DISABLE_DEACTIVATION);
  world_.addCollisionObject(o, grp, mask);
}

void World::moveSolid(Entry& e, ColliderNode& n) {
  if (!finitePose(n.collider->object())) {  // left out (with a warning) until it is somewhere
    unplace(n);
    place(n);
    return;
  }
  btVector3 min0, max0, min1, max1;
  btCollisionObject* o = e.object.get();
  o->getCollisionShape()->getAabb(o->getWorldTransform(), min0, max0);
  o->setWorldTransform(worldTransformOf(n));
  world_.updateSingleAabb(o);
  if (n.trigger() || n.isMover) return;
  o->getCollisionShape()->getAabb(o->getWorldTransform(), min1, max1);
  min0.setMin(min1);
  max0.setMax(max1);
  wakeAround(min0, max0);
}

void World::refresh(ColliderNode& n) {
  const Collider& c = *n.collider;
  ShapeDesc d = c.shapeDesc();
  if (n.isMover) d.trigger = false;
  std::uint64_t v = c.object().transformVersion();
  if (!d.sameAs(n.desc)) {
    n.warned = false;  // a new value gets its own warning
    n.seenVersion = v;
    unplace(n);
    place(n);
    return;
  }
  if (v == n.seenVersion) return;
  n.seenVersion = v;
  if (!n.entry || scaleOf(c) != n.scale || (!n.isMover && findBody(c) != n.body)) {
    unplace(n);
    place(n);
    return;
  }
  Entry& e = *n.entry;
  if (e.kind == EntryKind::Body) {
    if (!finitePose(c.object())) return;  // the body refuses the move and puts its object back
    btTransform t = childTransform(e, n);
    const btTransform& old = e.compound->getChildTransform(n.child);
    if ((t.getOrigin() - old.getOrigin()).length2() > 1e-12f || t.getRotation().angleShortestPath(old.getRotation()) > 1e-5f) {
      e.compound->updateChildTransform(n.child, t, true);
      e.rigid()->activate(true);
    }
    return;
  }
  if (e.kind == EntryKind::Solid && !n.moved && !c.object().isStatic()) {
    n.moved = true;  // from now on a kinematic obstacle that can set off triggers
    setSolidFlags(e);
  }
  moveSolid(e, n);
}

void World::syncAll() {
  for (std::size_t i = 0; i < nodes_.size(); ++i) refresh(*nodes_[i]);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.kind != EntryKind::Body) continue;
    applyBodySettings(e, false);
    std::uint64_t v = e.body->object().transformVersion();
    if (v != e.seenVersion) {
      e.seenVersion = v;
      teleport(e);
    }
  }
}

// ---- rigid bodies ----

btTransform World::objectFrame(const Entry& body) {
  const SceneObject& o = body.body->object();
  return btTransform(bt(o.rotation()), bt(o.position()));
}

btTransform World::bodyFrame(const Entry& body) {
  return objectFrame(body) * btTransform(btQuaternion::getIdentity(), body.com);
}

btTransform World::childTransform(const Entry& body, const ColliderNode& n) const {
  return bodyFrame(body).inverse() * worldTransformOf(n);
}

void World::attachToBody(Entry& body, ColliderNode& n) {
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
    float weight = std::max(size.x() * size.y() * size.z(), 1e-9f);
    sum += placed.back().getOrigin() * weight;
    total += weight;
  }
  body.com = total > 0 ? sum / total : btVector3(0, 0, 0);
  for (int i = 0; i < c.getNumChildShapes(); ++i) {
    btTransform t = placed[static_cast<std::size_t>(i)];
    t.setOrigin(t.getOrigin() - body.com);
    c.updateChildTransform(i, t, false);
  }
  c.recalculateLocalAabb();
  btRigidBody* r = body.rigid();
  r->setWorldTransform(bodyFrame(body));
  r->setInterpolationWorldTransform(r->getWorldTransform());
  btCollisionShape* want = c.getNumChildShapes() > 0 ? static_cast<btCollisionShape*>(&c) : &emptyShape_;
  r->setCollisionShape(want);
  applyBodySettings(body, true);
}

void World::applyBodySettings(Entry& e, bool force) {
  Rigidbody& rb = *e.body;
  float mass = rb.mass;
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
    r->forceActivationState(ACTIVE_TAG);
    r->setDeactivationTime(0);
  }
  r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  r->setGravity(e.gravity ? bt(PhysicsWorld::kGravity) : btVector3(0, 0, 0));
  r->setAngularFactor(e.frozen ? 0 : 1);
  r->updateInertiaTensor();
  // Small fast bodies sweep a sphere between steps instead of passing through.
  btVector3 min, max;
  r->getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
  btVector3 size = max - min;
  float smallest = std::min({size.x(), size.y(), size.z()});
  if (smallest > 0 && std::isfinite(smallest) && !e.kinematic) {
    r->setCcdMotionThreshold(smallest * 0.5f);
    r->setCcdSweptSphereRadius(smallest * 0.2f);
  }
  int grp = e.kinematic ? group::Kinematic : group::Dynamic;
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
    r->activate(true);
    return;
  }
  e.warnedPose = false;
  btTransform t = bodyFrame(e);
  r->setWorldTransform(t);
  // A kinematic body keeps its last pose for the step, which gives it the move's velocity.
  if (!e.kinematic) r->setInterpolationWorldTransform(t);
  r->activate(true);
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
  applyBodySettings(e, true);
  raw->setLinearVelocity(bt(rb.velocity_));
  raw->setAngularVelocity(bt(rb.angularVelocity_));
  raw->applyCentralForce(bt(rb.pendingForce_));
  raw->applyTorque(bt(rb.pendingTorque_));
  rb.pendingForce_ = rb.pendingTorque_ = Vec3(0);
  // Colliders below it now move with it.
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    ColliderNode& n = *nodes_[i];
    if (!n.isMover && n.collider->object().isChildOf(o) && findBody(*n.collider) != n.body) {
      unplace(n);
      place(n);
    }
  }
}

void World::removeBody(Rigidbody& rb) {
  Entry* e = rb.entry_;
  if (!e) return;
  rb.velocity_ = hmv(e->rigid()->getLinearVelocity());
  rb.angularVelocity_ = hmv(e->rigid()->getAngularVelocity());
  std::vector<ColliderNode*> riders;
  for (auto& n : nodes_)
    if (n->body == &rb) riders.push_back(n.get());
  for (ColliderNode* n : riders) unplace(*n);
  rb.entry_ = nullptr;
  removeEntry(*e);
  for (ColliderNode* n : riders) place(*n);  // level geometry again, or the next body up
}

void World::writeBack() {
  for (auto& ep : entries_) {
    Entry& e = *ep;
    if (!e.simulated() || !e.rigid()->isActive()) continue;
    btTransform t = e.rigid()->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -e.com);
    SceneObject& o = e.body->object();
    o.setPositionAndRotation(hmv(t.getOrigin()), glm::normalize(hmq(t.getRotation())));
    e.seenVersion = o.transformVersion();
    for (ColliderNode* n : e.nodes) n->seenVersion = n->collider->object().transformVersion();
  }
}

void World::step(float dt) {
  dt_ = dt;
  pruneIgnored();
  syncAll();
  for (auto& ep : entries_) {
    Entry& e = *ep;
    if (!e.simulated()) continue;
    btRigidBody* r = e.rigid();
    const Rigidbody& rb = *e.body;
    if (e.frozen) r->setAngularVelocity(btVector3(0, 0, 0));  // nothing turns a frozen body
    if (r->isActive()) {
      if (rb.drag > 0) r->setLinearVelocity(r->getLinearVelocity() * (1 / (1 + dt * rb.drag)));
      if (rb.angularDrag > 0) r->setAngularVelocity(r->getAngularVelocity() * (1 / (1 + dt * rb.angularDrag)));
    }
    e.preVelocity = r->getLinearVelocity();
    e.preAngular = r->getAngularVelocity();
  }
  world_.stepSimulation(dt, 0, dt);
  writeBack();
  syncAll();  // triggers riding on bodies follow them
  updateEvents();
}

}  // namespace hm::physics_detail
