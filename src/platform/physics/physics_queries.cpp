// Ray casts, sphere casts and overlap tests. Bullet's broadphase finds candidates;
// our callbacks decide per collider (layer mask, triggers, the excluded object)
// because a rigid body's colliders share one Bullet object. Rays test boxes,
// spheres and capsules exactly themselves; triangle meshes go through Bullet.
#include <algorithm>
#include <vector>
#include "platform/physics/physics_detail.h"
#include "platform/physics/ray_shapes.h"
#include "platform/physics/rigidbody.h"
#include "platform/core/scene_object.h"

namespace hm::physics_detail {

namespace {

int childOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

}  // namespace

// The ray's answer: the nearest accepted hit, or (all) the nearest hit of each
// accepted collider in the order they were met. Bullet's own ray test feeds it the
// shapes it keeps (triangle meshes); the primitive shapes offer their exact hits.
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
  std::vector<Found> each;  // all: in the order met (not by address)

  bool needsCollision(btBroadphaseProxy*) const override { return true; }
  // As Bullet's casters do, a hit counts only when nearer than the best so far
  // (in `all` mode that stays the ray's end): the first of equal hits wins.
  void offer(ColliderNode* n, float fraction, const btVector3& normal) {
    if (!(fraction < m_closestHitFraction) || !w->accepts(n, filter)) return;
    if (all) {
      auto it = std::find_if(each.begin(), each.end(), [&](const Found& f) { return f.node == n; });
      if (it == each.end()) each.push_back(Found{n, fraction, normal});
      else if (fraction < it->fraction) *it = Found{n, fraction, normal};
      return;  // keep looking along the whole ray
    }
    m_closestHitFraction = fraction;
    best = Found{n, fraction, normal};
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    ColliderNode* n = w->nodeOf(r.m_collisionObject, childOf(r.m_localShapeInfo));
    btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    offer(n, r.m_hitFraction, normal);
    if (!all && best.node) m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;
  }
};

// Walks the broadphase along the ray exactly as Bullet's world ray test does (same
// candidates, same order), answering boxes, spheres and capsules itself and leaving
// anything else to Bullet.
struct RayWalk : btBroadphaseRayCallback {
  const World* w;
  RayHits* hits;
  btVector3 from, to;
  btTransform fromT, toT;

  RayWalk(const World* world, RayHits* h, const btVector3& a, const btVector3& b) : w(world), hits(h), from(a), to(b) {
    fromT.setIdentity();
    fromT.setOrigin(a);
    toT.setIdentity();
    toT.setOrigin(b);
    btVector3 dir = (b - a).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(b - a);
  }

  void shape(const btCollisionObject* o, const btCollisionShape* s, const btTransform& at, int child) {
    ShapeRayHit h;
    switch (rayShape(*s, at, from, to, h)) {
      case ShapeRay::Miss:
        return;
      case ShapeRay::Hit:
        if (h.fraction < hits->m_closestHitFraction) hits->offer(w->nodeOf(o, child), h.fraction, h.normal);
        return;
      case ShapeRay::NotPrimitive:
        break;
    }
    // Bullet reports a compound's child by its index, as our own path does.
    struct ChildInfo : btCollisionWorld::RayResultCallback {
      RayHits* to;
      int child;
      btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        btCollisionWorld::LocalShapeInfo info{-1, child};
        if (child >= 0) r.m_localShapeInfo = &info;
        btScalar f = to->addSingleResult(r, normalInWorld);
        m_closestHitFraction = to->m_closestHitFraction;
        return f;
      }
    } relay;
    relay.to = hits;
    relay.child = child;
    relay.m_closestHitFraction = hits->m_closestHitFraction;
    btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(o), s, at, relay);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (hits->m_closestHitFraction == btScalar(0)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape* s = o->getCollisionShape();
    const btTransform& at = o->getWorldTransform();
    if (!s->isCompound()) {
      shape(o, s, at, -1);
      return true;
    }
    // A body's colliders, met in the order of the compound's own tree like Bullet's.
    const auto* compound = static_cast<const btCompoundShape*>(s);
    struct Children : btDbvt::ICollide {
      RayWalk* walk;
      const btCollisionObject* o;
      const btCompoundShape* compound;
      const btTransform* at;
      void Process(const btDbvtNode* leaf) override { child(leaf->dataAsInt); }
      void child(int i) {
        walk->shape(o, compound->getChildShape(i), *at * compound->getChildTransform(i), i);
      }
    } children;
    children.walk = this;
    children.o = o;
    children.compound = compound;
    children.at = &at;
    if (const btDbvt* tree = compound->getDynamicAabbTree()) {
      btDbvt::rayTest(tree->m_root, at.invXform(from), at.invXform(to), children);
    } else {
      for (int i = 0; i < compound->getNumChildShapes(); ++i) children.child(i);
    }
    return true;
  }
};

bool World::accepts(const ColliderNode* n, const QueryFilter& f) const {
  if (!n || !n->entry || !n->life.alive()) return false;
  const SceneObject& o = n->collider->object();
  if (!f.mask.contains(o.layer()) || (!f.triggers && n->trigger())) return false;
  if (!f.exclude) return true;
  return &o != f.exclude && !o.isChildOf(*f.exclude) && !(n->body && &n->body->object() == f.exclude);
}

// The same depth-first walk over the broadphase's two trees as Bullet's own ray test
// (same candidates, same order), except that a subtree starting beyond the nearest
// accepted hit so far is skipped: nothing in it can be nearer, and a hit only wins
// when strictly nearer, so the answer and its tie-breaking are Bullet's order's.
void World::walkRay(const btVector3& from, const btVector3& to, RayHits& hits) const {
  RayWalk walk(this, &hits, from, to);
  const btScalar length = walk.m_lambda_max;
  thread_local std::vector<const btDbvtNode*> stack;
  for (const btDbvt& tree : broadphase_.m_sets) {
    if (!tree.m_root) continue;
    stack.clear();
    stack.push_back(tree.m_root);
    while (!stack.empty()) {
      const btDbvtNode* node = stack.back();
      stack.pop_back();
      // In `all` mode the nearest hit stays the ray's end, so nothing is skipped.
      const btScalar reach = hits.m_closestHitFraction * length * (1 + 1e-5f) + 1e-5f;
      const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
      btScalar entry = 1;
      if (!btRayAabb2(from, walk.m_rayDirectionInverse, walk.m_signs, bounds, entry, 0, std::min(length, reach)))
        continue;
      if (node->isinternal()) {
        stack.push_back(node->childs[0]);
        stack.push_back(node->childs[1]);
      } else if (!walk.process(static_cast<const btBroadphaseProxy*>(node->data))) {
        return;
      }
    }
  }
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
  walkRay(bt(from), bt(from + dir * dist), cb);
  if (!cb.best.node) return std::nullopt;
  float d = cb.best.fraction * dist;
  return hitFor(*cb.best.node, from + dir * d, hmv(cb.best.normal), d);
}

std::vector<RaycastHit> World::raycastAll(Vec3 from, Vec3 dir, float dist, const QueryFilter& f) const {
  RayHits cb;
  cb.w = this;
  cb.filter = f;
  cb.all = true;
  walkRay(bt(from), bt(from + dir * dist), cb);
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
