// Trigger and collision calls, and pairs of colliders told to ignore each other.
//
// Each step the overlaps of every trigger and the touching contacts of every
// simulated body are gathered and compared with the previous step's: new pairs hear
// enter, lasting ones stay, lost ones exit. A collider that leaves the world ends its
// pairs at once (endPairsOf). Exits are only sent for pairs whose enter was sent.
#include <algorithm>
#include "platform/core/engine.h"
#include "platform/physics/physics_detail.h"
#include "platform/physics/rigidbody.h"
#include "platform/core/scene_object.h"

namespace hm::physics_detail {

namespace {

// Contact points further apart than this do not count as touching.
constexpr float kTouching = 0.01f;

const char* hookName(TriggerHook h) {
  return h == TriggerHook::Enter ? "onTriggerEnter" : h == TriggerHook::Stay ? "onTriggerStay" : "onTriggerExit";
}
const char* hookName(ContactHook h) {
  return h == ContactHook::Enter ? "onCollisionEnter" : h == ContactHook::Stay ? "onCollisionStay" : "onCollisionExit";
}

// The objects one side's calls go to, alive now.
template <class F>
void forEachListener(Engine& engine, const Side& s, const char* hook, F&& call) {
  // A side can speak to two objects, the collider's own and its body's, and each is left out when
  // its life ref says it is gone.
  SceneObject* targets[2] = {s.life.alive() ? &s.collider->object() : nullptr,
                             s.bodyLife.alive() ? s.bodyObject : nullptr};
  if (targets[1] == targets[0]) targets[1] = nullptr;
  for (SceneObject* o : targets) {
    if (!o) continue;
    // Components are listed with their life refs before the first call, because a handler may add
    // or destroy components while the list is being walked. One destroyed by an earlier call is
    // skipped, and one added meanwhile does not hear this call.
    std::vector<std::pair<Component*, LifeRef>> listeners;
    for (auto& c : o->components()) listeners.emplace_back(c.get(), c->lifeRef());
    for (auto& [c, life] : listeners)
      if (life.alive()) engine.guarded(*c, hook, [&, c = c] { call(*c); });
  }
}

// Colliders below a character mover's object are parts of it (a reach trigger).
bool partOfMover(const ColliderNode& mover, const ColliderNode& other) {
  // Only the first argument is tested as the mover, so a caller that does not know which side is
  // the mover asks twice with the sides swapped.
  return mover.isMover && other.collider->object().isChildOf(mover.collider->object());
}

}  // namespace

// A Side pairs raw pointers with life refs so that it can be kept across steps and still be
// checked before a late call, such as an exit.
Side World::sideOf(const ColliderNode& n) const {
  Side s;
  s.collider = n.collider;
  s.life = n.life;
  // The body's object is recorded only when it differs from the collider's own, so a collider
  // sitting directly on its body is not called twice.
  if (n.body && &n.body->object() != &n.collider->object()) {
    s.bodyObject = &n.body->object();
    s.bodyLife = n.body->object().lifeRef();
  }
  return s;
}

// Trigger calls go to every component of the object, enabled or not.
void World::deliver(const Side& self, const Side& other, TriggerHook hook) {
  // The other collider is handed over by reference, so nothing is sent once it is dead. Whether
  // self is alive is checked in forEachListener.
  if (!other.life.alive()) return;
  Collider& o = *other.collider;
  forEachListener(engine_, self, hookName(hook), [&](Component& c) {
    if (hook == TriggerHook::Enter) c.onTriggerEnter(o);
    else if (hook == TriggerHook::Stay) c.onTriggerStay(o);
    else c.onTriggerExit(o);
  });
}

void World::deliver(const Side& self, const Collision& what, ContactHook hook) {
  forEachListener(engine_, self, hookName(hook), [&](Component& c) {
    if (hook == ContactHook::Enter) c.onCollisionEnter(what);
    else if (hook == ContactHook::Stay) c.onCollisionStay(what);
    else c.onCollisionExit(what);
  });
}

// ---- gathering ----

namespace {

// Bodies and movers count as Moving whatever their nodes say; only a Solid entry is sorted by its
// single node.
int trackGroupOf(const Entry& e) {
  if (e.kind != EntryKind::Solid) return track::Moving;
  const ColliderNode& n = *e.nodes[0];
  if (n.trigger()) return n.moving() ? track::MovingTrigger : track::StillTrigger;
  return n.moving() ? track::Moving : track::Still;
}

bool isTrigger(int trackGroup) { return trackGroup == track::StillTrigger || trackGroup == track::MovingTrigger; }

}  // namespace

// The tracker's proxy carries a raw pointer to the entry, so this has to run before the entry is
// destroyed. Calling it on an untracked entry does nothing.
void World::untrack(Entry& e) {
  if (!e.track) return;
  tracker_.destroyProxy(e.track, &dispatcher_);
  e.track = nullptr;
}

// Each entry's bounds are the ones Bullet's world holds, so a trigger is marked
// whenever the world's own overlap test would find a candidate for it.
void World::trackTriggers() {
  // Marks are compared with this counter, so last step's marks lapse without being cleared.
  ++stepCount_;
  for (auto& ep : entries_) {
    Entry& e = *ep;
    const btBroadphaseProxy* in = e.object->getBroadphaseHandle();
    // Group 0 stands for "not tracked": the entry is out of Bullet's world or has no nodes, and a
    // proxy it still has is dropped below.
    const int g = in && !e.nodes.empty() ? trackGroupOf(e) : 0;
    // A proxy's group and mask are given at creation, so a change of group, as when a still
    // trigger first moves, needs a new proxy. Untracking clears e.track, which leads into the
    // creation branch.
    if (e.track && e.trackGroup != g) untrack(e);
    if (!g) continue;
    if (!e.track) {
      e.track = tracker_.createProxy(in->m_aabbMin, in->m_aabbMax, 0, &e, g, track::maskOf(g), &dispatcher_);
      e.trackGroup = g;
    } else if (e.track->m_aabbMin != in->m_aabbMin || e.track->m_aabbMax != in->m_aabbMax) {
      tracker_.setAabb(e.track, in->m_aabbMin, in->m_aabbMax, &dispatcher_);
    }
  }
  // Pairs are worked out once all proxies have their new bounds. Either half of a pair may be the
  // trigger, or both, so both are looked at.
  tracker_.calculateOverlappingPairs(&dispatcher_);
  btBroadphasePairArray& pairs = tracker_.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    for (const btBroadphaseProxy* p : {pairs[i].m_pProxy0, pairs[i].m_pProxy1}) {
      auto* e = static_cast<Entry*>(p->m_clientObject);
      if (isTrigger(e->trackGroup)) e->touchedStep = stepCount_;
    }
  }
}

// Fills the map with this step's trigger pairs. trackTriggers first marks the triggers whose
// bounds meet something, and only those pay for Bullet's exact contactTest, which reports its
// contact points to addSingleResult.
void World::collectTriggers(std::unordered_map<PairKey, TriggerPair, PairHash>& now) {
  struct Overlaps : btCollisionWorld::ContactResultCallback {
    World* w;
    ColliderNode* self;
    std::unordered_map<PairKey, TriggerPair, PairHash>* out;
    // Level geometry never triggers level geometry: a still trigger skips still
    // things before Bullet's narrow phase.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (self->moving()) return true;
      const Entry* e = entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      // Objects without an entry or nodes are let through here; addSingleResult drops them when
      // nodeOf finds no collider.
      return !e || e->kind != EntryKind::Solid || e->nodes.empty() || e->nodes[0]->moving();
    }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int ia,
                             const btCollisionObjectWrapper* b, int, int ib) override {
      // A positive distance is a gap between the shapes, so points that are merely near do not
      // count, while exact touching at 0 does.
      if (p.getDistance() > 0) return 0;
      // Bullet may pass the two objects in either order. The other side's child index has to come
      // from the same side as its object, since for a body it selects the collider within the
      // compound.
      bool selfIsA = a->getCollisionObject() == self->entry->object.get();
      ColliderNode* other = w->nodeOf(selfIsA ? b->getCollisionObject() : a->getCollisionObject(), selfIsA ? ib : ia);
      if (!other || other == self || !other->entry) return 0;
      if (!self->moving() && !other->moving()) return 0;  // level geometry never triggers level geometry
      if (&other->collider->object() == &self->collider->object()) return 0;
      // A trigger under a body has its own entry but still knows its body. The null test comes
      // first so that two colliders without bodies are not taken for parts of one.
      if (self->body && self->body == other->body) return 0;  // parts of one body
      if (partOfMover(*self, *other) || partOfMover(*other, *self)) return 0;
      if (w->ignored(self->collider, other->collider)) return 0;
      PairKey key = PairKey::of(self->collider, other->collider);
      // The map's size before insertion becomes the order: the first pair found gets 0, the next
      // 1. Further contact points of a known pair change nothing.
      if (!out->count(key)) out->emplace(key, TriggerPair{w->sideOf(*self), w->sideOf(*other), false, out->size()});
      return 0;
    }
  };
  trackTriggers();
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    ColliderNode& n = *nodes_[i];
    if (!n.trigger() || !n.entry || n.entry->touchedStep != stepCount_) continue;
    Overlaps cb;
    cb.w = this;
    cb.self = &n;
    cb.out = &now;
    world_.contactTest(n.entry->object.get(), cb);
  }
}

// Reads the manifolds left by the physics step and keeps one contact per collider pair, provided
// at least one side is a simulated body.
void World::collectContacts(std::unordered_map<PairKey, ContactPair, PairHash>& now) {
  auto velocityAt = [](const Entry& e, const btVector3& p) {
    // Uses the velocities saved before the step, because the solver has already altered the
    // current ones. The point's speed is the linear part plus spin crossed with its offset from
    // the body's origin; anything that is not a body counts as still.
    if (e.kind != EntryKind::Body) return btVector3(0, 0, 0);
    btVector3 r = p - e.object->getWorldTransform().getOrigin();
    return e.preVelocity + e.preAngular.cross(r);
  };
  int count = dispatcher_.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    Entry* e0 = entryOf(m->getBody0());
    Entry* e1 = entryOf(m->getBody1());
    if (!e0 || !e1 || (!e0->simulated() && !e1->simulated())) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() > kTouching) continue;
      ColliderNode* n0 = nodeOf(m->getBody0(), p.m_index0);
      ColliderNode* n1 = nodeOf(m->getBody1(), p.m_index1);
      // Triggers are left to collectTriggers, so they never appear as contacts.
      if (!n0 || !n1 || n0 == n1 || n0->trigger() || n1->trigger()) continue;
      if (ignored(n0->collider, n1->collider)) continue;
      PairKey key = PairKey::of(n0->collider, n1->collider);
      auto it = now.find(key);
      // Deeper means more negative: with -0.02 stored, a point at -0.01 is skipped and one at
      // -0.03 replaces it.
      if (it != now.end() && it->second.depth <= p.getDistance()) continue;  // keep the deepest point
      ContactPair pair{sideOf(*n0), sideOf(*n1), {}, {}, p.getDistance(), false, 0};
      // A replacement keeps the order of the point it replaces, so finding a deeper point does not
      // move the pair within the step's calls.
      pair.order = it != now.end() ? it->second.order : now.size();
      Vec3 point = hmv((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      Vec3 normal = hmv(p.m_normalWorldOnB);  // from 1 towards 0
      btVector3 v0 = velocityAt(*e0, p.getPositionWorldOnA()), v1 = velocityAt(*e1, p.getPositionWorldOnB());
      // Each side is told the other's velocity relative to itself, and a normal pointing from the
      // other towards itself. If side 0 falls at (0,-5,0) without spin onto a still floor, it
      // hears (0,5,0) and the floor hears (0,-5,0).
      pair.toA = Collision{n1->collider, &n1->collider->object(), point, normal, hmv(v1 - v0)};
      pair.toB = Collision{n0->collider, &n0->collider->object(), point, -normal, hmv(v0 - v1)};
      if (it != now.end()) it->second = pair;
      else now.emplace(key, pair);
    }
  }
}

// ---- the step's calls ----

void World::updateEvents() {
  // Pairs are gathered, compared with the stored maps and turned into lists of calls before
  // anything is delivered. The lists hold copies because a handler can reach endPairsOf, which
  // erases from triggers_ and contacts_.
  std::unordered_map<PairKey, TriggerPair, PairHash> triggersNow;
  std::unordered_map<PairKey, ContactPair, PairHash> contactsNow;
  collectTriggers(triggersNow);
  collectContacts(contactsNow);

  struct TriggerCall {
    PairKey key;
    Side a, b;
    TriggerHook hook;
    std::size_t order;
  };
  struct ContactCall {
    PairKey key;
    Side a, b;
    Collision toA, toB;
    ContactHook hook;
    std::size_t order;
  };
  // Exits first (in last step's order), then enters and stays (in this step's): the
  // maps are keyed by address, so their own order is not the same from run to run.
  const auto inOrder = [](auto& calls, std::size_t from) {
    // Only the part from the given index is sorted. Exits carry last step's order numbers and the
    // rest carry this step's, so sorting them together would mix two unrelated sequences.
    std::sort(calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end(),
              [](const auto& x, const auto& y) { return x.order < y.order; });
  };
  std::vector<TriggerCall> tcalls;
  std::vector<ContactCall> ccalls;
  for (auto& [key, pair] : triggers_)
    if (!triggersNow.count(key) && pair.entered) tcalls.push_back({key, pair.a, pair.b, TriggerHook::Exit, pair.order});
  inOrder(tcalls, 0);
  const std::size_t tnow = tcalls.size();
  for (auto& [key, pair] : triggersNow) {
    auto old = triggers_.find(key);
    bool lasting = old != triggers_.end() && old->second.entered;
    // A new pair stays unentered until its own call comes up. If an earlier handler ends it before
    // then, endPairsOf drops it without an exit.
    pair.entered = lasting;
    tcalls.push_back({key, pair.a, pair.b, lasting ? TriggerHook::Stay : TriggerHook::Enter, pair.order});
  }
  inOrder(tcalls, tnow);
  for (auto& [key, pair] : contacts_)
    if (!contactsNow.count(key) && pair.entered)
      ccalls.push_back({key, pair.a, pair.b, pair.toA, pair.toB, ContactHook::Exit, pair.order});
  inOrder(ccalls, 0);
  const std::size_t cnow = ccalls.size();
  for (auto& [key, pair] : contactsNow) {
    auto old = contacts_.find(key);
    bool lasting = old != contacts_.end() && old->second.entered;
    pair.entered = lasting;
    ccalls.push_back(
        {key, pair.a, pair.b, pair.toA, pair.toB, lasting ? ContactHook::Stay : ContactHook::Enter, pair.order});
  }
  inOrder(ccalls, cnow);
  // The new maps go in before delivery, so that endPairsOf, when called from a handler, works on
  // this step's pairs.
  triggers_ = std::move(triggersNow);
  contacts_ = std::move(contactsNow);

  // A call may switch colliders off, which ends their pairs at once: later calls of
  // an ended pair are dropped.
  for (auto& c : tcalls) {
    // Exiting pairs are already missing from the new map, so only enters and stays are looked up
    // there.
    if (c.hook != TriggerHook::Exit) {
      auto it = triggers_.find(c.key);
      if (it == triggers_.end()) continue;
      // Set before the calls, so that a collider leaving from inside its enter handler still has
      // exits sent by endPairsOf.
      it->second.entered = true;
    }
    deliver(c.a, c.b, c.hook);
    deliver(c.b, c.a, c.hook);
  }
  for (auto& c : ccalls) {
    if (c.hook != ContactHook::Exit) {
      auto it = contacts_.find(c.key);
      if (it == contacts_.end()) continue;
      it->second.entered = true;
    }
    deliver(c.a, c.toA, c.hook);
    deliver(c.b, c.toB, c.hook);
  }
}

void World::endPairsOf(const Collider& c) {
  // Ended pairs are first copied out and erased, and the exits are sent afterwards. A handler may
  // end more pairs, which would upset a loop still walking the maps.
  std::vector<TriggerPair> ended;
  std::vector<ContactPair> endedContacts;
  for (auto it = triggers_.begin(); it != triggers_.end();)
    if (it->first.a == &c || it->first.b == &c) {
      if (it->second.entered) ended.push_back(it->second);
      it = triggers_.erase(it);
    } else {
      ++it;
    }
  for (auto it = contacts_.begin(); it != contacts_.end();)
    if (it->first.a == &c || it->first.b == &c) {
      if (it->second.entered) endedContacts.push_back(it->second);
      it = contacts_.erase(it);
    } else {
      ++it;
    }
  // The maps run in hash order, so exits are sorted by the order their pairs were found in.
  const auto byOrder = [](const auto& x, const auto& y) { return x.order < y.order; };
  std::sort(ended.begin(), ended.end(), byOrder);
  std::sort(endedContacts.begin(), endedContacts.end(), byOrder);
  for (auto& p : ended) {
    deliver(p.a, p.b, TriggerHook::Exit);
    deliver(p.b, p.a, TriggerHook::Exit);
  }
  for (auto& p : endedContacts) {
    deliver(p.a, p.toA, ContactHook::Exit);
    deliver(p.b, p.toB, ContactHook::Exit);
  }
}

// ---- ignored pairs ----

void World::setIgnored(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  PairKey key = PairKey::of(&a, &b);
  // Nothing to do when the state already matches. A leftover record whose collider has died reads
  // as not ignored, so it does not block a new request here.
  if (ignore == ignored(&a, &b)) return;
  ColliderNode* na = a.node_;
  ColliderNode* nb = b.node_;
  // Overwrites rather than only inserting, since a dead collider's record may sit under the same
  // address and its old life refs would keep the new pair from counting.
  if (ignore) ignored_.insert_or_assign(key, std::make_pair(a.lifeRef(), b.lifeRef()));
  else ignored_.erase(key);
  // The solver's own filter works on whole Bullet objects (a body's compound).
  if (na && nb && na->entry && nb->entry && na->entry != nb->entry) {
    // Bullet keeps an ignore list per object, so the link is set in both directions. If either
    // collider is out of the world now, place makes the links later through setIgnoreLinks.
    na->entry->object->setIgnoreCollisionCheck(nb->entry->object.get(), ignore);
    nb->entry->object->setIgnoreCollisionCheck(na->entry->object.get(), ignore);
    if (!ignore) {
      // A sleeping body would not notice that it can collide again, so both are woken.
      na->entry->object->activate(true);
      nb->entry->object->activate(true);
    }
  }
}

bool World::ignored(const Collider* a, const Collider* b) const {
  if (ignored_.empty()) return false;
  auto it = ignored_.find(PairKey::of(a, b));
  // Keys are addresses, which a later collider may reuse, so a record counts only while both of
  // its original colliders live.
  return it != ignored_.end() && it->second.first.alive() && it->second.second.alive();
}

void World::pruneIgnored() {
  for (auto it = ignored_.begin(); it != ignored_.end();)
    if (!it->second.first.alive() || !it->second.second.alive()) it = ignored_.erase(it);
    else ++it;
}

// Copies the recorded pairs of one collider onto its Bullet object, or takes them off. place calls
// it once the entry exists and unplace before the entry goes, as the links belong to the objects
// and not to the colliders.
void World::setIgnoreLinks(ColliderNode& n, bool on) {
  if (ignored_.empty() || !n.entry) return;
  for (auto& [key, lives] : ignored_) {
    if (key.a != n.collider && key.b != n.collider) continue;
    const Collider* other = key.a == n.collider ? key.b : key.a;
    // Life is checked before other->node_ is read, since the key may hold the address of a
    // destroyed collider.
    if (!lives.first.alive() || !lives.second.alive()) continue;
    ColliderNode* o = other->node_;
    // A partner that is out of the world is skipped; its own place call sets the link when it
    // enters.
    if (!o || !o->entry || o->entry == n.entry) continue;
    n.entry->object->setIgnoreCollisionCheck(o->entry->object.get(), on);
    o->entry->object->setIgnoreCollisionCheck(n.entry->object.get(), on);
  }
}

}  // namespace hm::physics_detail
