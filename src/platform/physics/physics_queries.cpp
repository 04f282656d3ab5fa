// Ray casts, sphere casts and overlap tests. Bullet's broadphase finds candidates;
// our callbacks decide per collider (layer mask, triggers) because a rigid body's
// colliders share one Bullet object.
#include <algorithm>
#include <vector>
#include "platform/physics/physics_detail.h"
#include "platform/physics/rigidbody.h"
#include "platform/core/scene_object.h"

namespace hm::physics_detail {

namespace {

int childOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

struct RayHits : btCollisionWorld::RayResultCallback {
  const World* w;
  QueryFilter filter;
  bool all = false;
  struct Found {
    ColliderNode* node;
    float fraction;
    btVector3 normal;
  };
  Found best{nullptr, 1, {0, 0, 0}};
  std::vector<Found> each;  // all: the nearest hit of each collider, in Bullet's order (not by address)

  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    ColliderNode* n = w->nodeOf(r.m_collisionObject, childOf(r.m_localShapeInfo));
    if (!w->accepts(n, filter)) return m_closestHitFraction;
    btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (all) {
      auto it = std::find_if(each.begin(), each.end(), [&](const Found& f) { return f.node == n; });
      if (it == each.end()) each.push_back(Found{n, r.m_hitFraction, normal});
      else if (r.m_hitFraction < it->fraction) *it = Found{n, r.m_hitFraction, normal};
      m_collisionObject = r.m_collisionObject;
      return m_closestHitFraction;  // keep looking along the whole ray
    }
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      best = Found{n, r.m_hitFraction, normal};
    }
    return m_closestHitFraction;
  }
};

}  // namespace

bool World::accepts(const ColliderNode* n, const QueryFilter& f) const {
  return n && n->entry && n->life.alive() && f.mask.contains(n->collider->object().layer()) &&
         (f.triggers || !n->trigger());
}

RaycastHit World::hitFor(const ColliderNode& n, Vec3 point, Vec3 normal, float distance) const {
  RaycastHit h;
  h.point = point;
  h.normal = normalizedOrZero(normal);
  h.distance = distance;
  h.collider = n.collider;
  h.object = &n.collider->object();
  h.rigidbody = n.body;
  return h;
}

std::optional<RaycastHit> World::raycast(Vec3 from, Vec3 dir, float dist, const QueryFilter& f) const {
  RayHits cb;
  cb.w = this;
  cb.filter = f;
  world_.rayTest(bt(from), bt(from + dir * dist), cb);
  if (!cb.best.node) return std::nullopt;
  float d = cb.best.fraction * dist;
  return hitFor(*cb.best.node, from + dir * d, hmv(cb.best.normal), d);
}

std::vector<RaycastHit> World::raycastAll(Vec3 from, Vec3 dir, float dist, const QueryFilter& f) const {
  RayHits cb;
  cb.w = this;
  cb.filter = f;
  cb.all = true;
  world_.rayTest(bt(from), bt(from + dir * dist), cb);
  std::vector<RaycastHit> out;
  for (auto& found : cb.each) {
    float d = found.fraction * dist;
    out.push_back(hitFor(*found.node, from + dir * d, hmv(found.normal), d));
  }
  std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
  return out;
}

std::optional<RaycastHit> World::sphereCast(Vec3 from, float radius, Vec3 dir, float dist,
                                            const QueryFilter& f) const {
  struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
    const World* w;
    QueryFilter filter;
    ColliderNode* node = nullptr;
    Sweep(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
      ColliderNode* n = w->nodeOf(r.m_hitCollisionObject, childOf(r.m_localShapeInfo));
      if (!w->accepts(n, filter) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
      node = n;
      return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
  };
  btVector3 a = bt(from), b = bt(from + dir * dist);
  Sweep cb(a, b);
  cb.w = this;
  cb.filter = f;
  btSphereShape sphere(radius);
  world_.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), a),
                         btTransform(btQuaternion::getIdentity(), b), cb);
  if (!cb.node) return std::nullopt;
  return hitFor(*cb.node, hmv(cb.m_hitPointWorld), hmv(cb.m_hitNormalWorld), cb.m_closestHitFraction * dist);
}

std::vector<Collider*> World::overlap(btCollisionShape& shape, const btTransform& at, const QueryFilter& f) const {
  struct Touches : btCollisionWorld::ContactResultCallback {
    const World* w;
    const btCollisionObject* probe;
    QueryFilter filter;
    std::vector<Collider*> found;
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int ia,
                             const btCollisionObjectWrapper* b, int, int ib) override {
      if (p.getDistance() > 0) return 0;
      bool probeIsA = a->getCollisionObject() == probe;
      ColliderNode* n = w->nodeOf(probeIsA ? b->getCollisionObject() : a->getCollisionObject(), probeIsA ? ib : ia);
      if (w->accepts(n, filter) && std::find(found.begin(), found.end(), n->collider) == found.end())
        found.push_back(n->collider);
      return 0;
    }
  };
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(at);
  Touches cb;
  cb.w = this;
  cb.probe = &probe;
  cb.filter = f;
  const_cast<btDiscreteDynamicsWorld&>(world_).contactTest(&probe, cb);
  return cb.found;
}

}  // namespace hm::physics_detail
