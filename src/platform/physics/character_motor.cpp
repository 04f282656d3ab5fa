// What the character mover asks of the world: convex sweeps that skip the mover
// itself, triggers and ignored colliders, and the overlaps to push out of.
#include "platform/physics/physics_detail.h"
#include "platform/core/scene_object.h"

namespace hm::physics_detail {

namespace {
// For a compound, Bullet reports the child's index in m_triangleIndex, which lets nodeOf tell a
// body's colliders apart; -1 stands for no child.
int childOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }
}  // namespace

// Solid colliders other than the mover and its own parts, not ignored by it.
bool World::blocks(const ColliderNode& mover, const ColliderNode* n) const {
  return n && n->entry && n != &mover && !n->trigger() &&
         !n->collider->object().isChildOf(mover.collider->object()) && !ignored(mover.collider, n->collider);
}

// Casts the unrotated shape and keeps the nearest blocking hit. With nothing in the way the
// default SweepHit comes back, a null node and fraction 1, so the whole move is free.
SweepHit World::sweep(const ColliderNode& self, const btConvexShape& shape, Vec3 from, Vec3 to) const {
  struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
    const World* w;
    const ColliderNode* self;
    btVector3 dir;
    ColliderNode* node = nullptr;
    Sweep(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
    // Replaces Bullet's own group and mask test, so what the cast meets, apart from the mover's
    // object, reaches addSingleResult, where blocks() decides.
    bool needsCollision(btBroadphaseProxy* p) const override {
      return p->m_clientObject != self->entry->object.get();
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
      ColliderNode* n = w->nodeOf(r.m_hitCollisionObject, childOf(r.m_localShapeInfo));
      // Returning the current closest fraction leaves the search as it was, so a trigger or
      // ignored collider does not hide a wall behind it.
      if (!w->blocks(*self, n)) return m_closestHitFraction;
      // Needed in world space to compare with dir. Moving along (1, 0, 0), a wall's normal (-1, 0,
      // 0) gives -1 and counts, while a floor's (0, 1, 0) gives 0 and lets the mover slide over
      // it.
      btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                       : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      // Grazing or moving away: not in the way.
      if (normal.dot(dir) > -1e-4f || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
      // Set only together with the base class's fraction, point and normal, so all four describe
      // the same hit.
      node = n;
      return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
  };
  btVector3 a = bt(from), b = bt(to);
  Sweep cb(a, b);
  cb.w = this;
  cb.self = &self;
  cb.dir = (b - a).normalized();
  world_.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), a), btTransform(btQuaternion::getIdentity(), b),
                         cb);
  SweepHit hit;
  if (!cb.node) return hit;
  hit.node = cb.node;
  hit.fraction = cb.m_closestHitFraction;
  hit.point = hmv(cb.m_hitPointWorld);
  hit.normal = normalizedOrZero(hmv(cb.m_hitNormalWorld));
  return hit;
}

std::vector<World::Penetration> World::penetrations(const ColliderNode& self, btCollisionObject& probe,
                                                    float slop) const {
  struct Overlaps : btCollisionWorld::ContactResultCallback {
    const World* w;
    const ColliderNode* self;
    const btCollisionObject* probe;
    float slop;
    std::vector<Penetration> out;
    bool needsCollision(btBroadphaseProxy* p) const override {
      return p->m_clientObject != self->entry->object.get();
    }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int ia,
                             const btCollisionObjectWrapper* b, int, int ib) override {
      // The distance is negative in an overlap: with slop 0.01, -0.005 is let pass and -0.02
      // counts.
      if (p.getDistance() >= -slop) return 0;
      bool probeIsA = a->getCollisionObject() == probe;
      ColliderNode* n = w->nodeOf(probeIsA ? b->getCollisionObject() : a->getCollisionObject(), probeIsA ? ib : ia);
      if (!w->blocks(*self, n)) return 0;
      // Bullet's normal points from B towards A, so it is turned round when the probe is B. A
      // distance of -0.05 with normal (0, 1, 0) pushes the probe up by 0.05.
      btVector3 out = (probeIsA ? p.m_normalWorldOnB : -p.m_normalWorldOnB) * -p.getDistance();
      for (auto& e : this->out)
        if (e.node == n) {
          if (bt(e.push).length2() < out.length2()) e.push = hmv(out);  // the deepest point of each
          return 0;
        }
      this->out.push_back({n, hmv(out)});
      return 0;
    }
  };
  Overlaps cb;
  cb.w = this;
  cb.self = &self;
  cb.probe = &probe;
  cb.slop = slop;
  const_cast<btDiscreteDynamicsWorld&>(world_).contactTest(&probe, cb);
  return cb.out;
}

void World::placeMover(ColliderNode& n, Vec3 capsuleCenter) {
  if (!n.entry) return;
  btCollisionObject* o = n.entry->object.get();
  o->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(capsuleCenter)));
  // Gives the broadphase the new box at once, so queries before the next step find the mover here.
  world_.updateSingleAabb(o);
  // The object must already be at its new pose: a transform change after this counts as a fresh
  // move.
  n.seenVersion = n.collider->object().transformVersion();
}

}  // namespace hm::physics_detail
