// What is in the physics world: colliders joining and leaving, keeping them in
// step with their objects, and the physics step.
#include <algorithm>
#include <cmath>
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_detail.h"
#include "platform/physics/rigidbody.h"
#include "platform/core/scene_object.h"
#include "platform/base/text.h"

namespace hm::physics_detail {

// A collider under a body counts as moving even when it has its own solid entry, as triggers and
// meshes do. The moved flag is set by refresh at the first move of an object not marked static.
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
  for (auto& e : entries_) {
    untrack(*e);
    world_.removeCollisionObject(e->object.get());
  }
}

int World::colliderCount() const {
  // Colliders left out for a bad shape or position keep their node but have no entry, so they are
  // not counted.
  return static_cast<int>(std::count_if(nodes_.begin(), nodes_.end(), [](auto& n) { return n->entry != nullptr; }));
}

int World::bodyCount() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e->kind == EntryKind::Body; }));
}

// Only a body's compound holds several colliders, with the child index selecting the node. Other
// entries have one node and ignore the index. An index out of range gives null.
ColliderNode* World::nodeOf(const btCollisionObject* o, int child) const {
  Entry* e = o ? entryOf(o) : nullptr;
  if (!e || e->nodes.empty()) return nullptr;
  if (e->kind != EntryKind::Body) return e->nodes[0];
  return child >= 0 && static_cast<std::size_t>(child) < e->nodes.size() ? e->nodes[static_cast<std::size_t>(child)]
                                                                        : nullptr;
}

// Searches from the collider's own object upwards, so the nearest body wins. A Rigidbody without
// an entry is passed over and the search goes on above it.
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
  // The margin reaches bodies resting just outside the box: with a top at 1.0, the search goes up
  // to 1.05.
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
  // The current version is noted because place reads the pose now; refresh then reacts only to
  // later moves.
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
  // The last node fills the gap and takes over its index: removing 1 of 0 to 3 puts node 3 in slot
  // 1. Nodes are held by pointer, so their addresses stay valid.
  std::size_t i = n->index;
  if (i + 1 != nodes_.size()) {
    nodes_[i] = std::move(nodes_.back());
    nodes_[i]->index = i;
  }
  nodes_.pop_back();
  // Runs last because it calls handlers, which may add or remove colliders; by now the lists are
  // consistent and node_ is null.
  endPairsOf(c);
}

void World::place(ColliderNode& n) {
  n.desc = n.collider->shapeDesc();
  if (n.isMover) n.desc.trigger = false;
  n.scale = scaleOf(*n.collider);
  // A collider with a problem stays in nodes_ without an entry, and refresh tries again when its
  // description or transform changes. The warned flag keeps retries from repeating the warning.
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
  // Set before the entry is made, because moving() reads it when setSolidFlags picks flags and
  // group. A mover never belongs to a body.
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
      // The bounds are taken first, since removeEntry destroys the object they come from.
      e.object->getCollisionShape()->getAabb(e.object->getWorldTransform(), min, max);
      removeEntry(e);
      if (!n.trigger()) wakeAround(min, max);  // what rested on it falls
    }
  }
  n.entry = nullptr;
  n.child = -1;
  // The collision object points at this shape without owning it, so the shape goes only after the
  // entry has been removed.
  n.shape.reset();
  n.mesh.reset();
}

// Entries are held by pointer, so the returned reference and the user pointer stay valid as the
// vector grows or is reordered.
Entry& World::addEntry(EntryKind kind, std::unique_ptr<btCollisionObject> object) {
  auto e = std::make_unique<Entry>();
  e->kind = kind;
  e->object = std::move(object);
  e->object->setUserPointer(e.get());
  e->index = entries_.size();
  entries_.push_back(std::move(e));
  return *entries_.back();
}

// The entry is destroyed here, so the caller's reference is dead afterwards. The last entry takes
// the freed slot and its index.
void World::removeEntry(Entry& e) {
  untrack(e);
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
  // The node has to be in place before setSolidFlags, which reads e.nodes[0].
  e.nodes = {&n};
  n.entry = &e;
  n.child = -1;
  setSolidFlags(e);
}

// (Re)enters a solid entry with the flags and broadphase group its collider needs.
void World::setSolidFlags(Entry& e) {
  ColliderNode& n = *e.nodes[0];
  btCollisionObject* o = e.object.get();
  // Bullet takes group and mask when an object is added, so changing them means removing it and
  // adding it again.
  if (o->getBroadphaseHandle()) world_.removeCollisionObject(o);
  int flags = n.moving() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  int grp = n.moving() ? group::Kinematic : group::Static;
  int mask = group::Dynamic;
  if (n.isMover) {
    grp = group::Mover;
  } else if (n.trigger()) {
    // The object pushes nothing, and the zero mask keeps it out of the simulation's own pairs;
    // trigger overlaps are found by collectTriggers instead.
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
  // The box covers both the old and the new place, so bodies that rested on the obstacle wake as
  // well as those it moved into. A move from x 0..1 to 3..4 wakes 0..4.
  min0.setMin(min1);
  max0.setMax(max1);
  wakeAround(min0, max0);
}

void World::refresh(ColliderNode& n) {
  const Collider& c = *n.collider;
  ShapeDesc d = c.shapeDesc();
  if (n.isMover) d.trigger = false;
  std::uint64_t v = c.object().transformVersion();
  // A changed description means a rebuild, even if the object has not moved.
  if (!d.sameAs(n.desc)) {
    n.warned = false;  // a new value gets its own warning
    n.seenVersion = v;
    unplace(n);
    place(n);
    return;
  }
  if (v == n.seenVersion) return;
  n.seenVersion = v;
  // Scale is built into the shape and the body decides the kind of entry, so a change in either
  // needs a new placing. So does a collider that was left out and has now moved.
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
    // When the body carries the collider along, the local pose changes only by rounding. The
    // length is squared, so 1e-12 means a shift of 1e-6; below both limits the compound is left
    // alone and the body is not woken.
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
    // A version differing from the last one seen means the body's object was moved, so the body is
    // moved to match.
    if (v != e.seenVersion) {
      e.seenVersion = v;
      teleport(e);
    }
  }
}

void World::step(float dt) {
  dt_ = dt;
  pruneIgnored();
  // Changes made since the last step have to reach Bullet before it simulates.
  syncAll();
  for (auto& ep : entries_) {
    Entry& e = *ep;
    if (!e.simulated()) continue;
    btRigidBody* r = e.rigid();
    const Rigidbody& rb = *e.body;
    if (e.frozen) r->setAngularVelocity(btVector3(0, 0, 0));  // nothing turns a frozen body
    if (r->isActive()) {
      // Dividing keeps the factor between 0 and 1 however large the drag: with dt 0.5 and drag 2
      // the speed halves, and it cannot reverse.
      if (rb.drag > 0) r->setLinearVelocity(r->getLinearVelocity() * (1 / (1 + dt * rb.drag)));
      if (rb.angularDrag > 0) r->setAngularVelocity(r->getAngularVelocity() * (1 / (1 + dt * rb.angularDrag)));
    }
    // Kept for collectContacts, which reports impact speeds from before the solver changed them.
    e.preVelocity = r->getLinearVelocity();
    e.preAngular = r->getAngularVelocity();
  }
  // With zero substeps Bullet advances once by exactly dt instead of dividing the time itself.
  world_.stepSimulation(dt, 0, dt);
  writeBack();
  syncAll();  // triggers riding on bodies follow them
  // Comes last because it needs this step's manifolds and the synced triggers, and because its
  // handlers may change the world.
  updateEvents();
}

}  // namespace hm::physics_detail
