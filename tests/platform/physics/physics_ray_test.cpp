// Rays against boxes, spheres and capsules: the exact shape tests on their own, the
// world's answers beside Bullet's own ray test on many random rays, and leaving the
// caster out.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include "platform/physics/physics_detail.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/ray_shapes.h"

namespace hm {
namespace {

using physics_detail::ShapeRayHit;
using test::phys::box;
using test::phys::physics;
using test::TestWorld;

// ---- the shape tests, in the shape's own axes ----

enum class Shape { Box, Sphere, CapsuleX, CapsuleY, CapsuleZ };

struct ShapeCase {
  const char* what;
  Shape shape;
  btVector3 from, to;
  bool hit;
  float fraction;     // when hit
  btVector3 normal;   // when hit
};

// A 1 x 2 x 3 box (half 0.5, 1, 1.5), a ball of radius 1, capsules of radius 0.5
// with 1 m between the centres of their ends.
bool cast(Shape s, const btVector3& from, const btVector3& to, ShapeRayHit& h) {
  const btVector3 d = to - from;
  switch (s) {
    case Shape::Box: return physics_detail::rayBox({0.5f, 1, 1.5f}, from, d, h);
    case Shape::Sphere: return physics_detail::raySphere(1, from, d, h);
    case Shape::CapsuleX: return physics_detail::rayCapsule(0, 0.5f, 0.5f, from, d, h);
    case Shape::CapsuleY: return physics_detail::rayCapsule(1, 0.5f, 0.5f, from, d, h);
    case Shape::CapsuleZ: return physics_detail::rayCapsule(2, 0.5f, 0.5f, from, d, h);
  }
  return false;
}

TEST(PhysicsRayTest, ShapeTestsAreExact) {
  const ShapeCase cases[] = {
      {"box face", Shape::Box, {-5, 0, 0}, {5, 0, 0}, true, 0.45f, {-1, 0, 0}},
      {"box far face", Shape::Box, {0, 0, 10}, {0, 0, 0}, true, 0.85f, {0, 0, 1}},
      {"box from inside", Shape::Box, {0, 0, 0}, {5, 0, 0}, false, 0, {}},
      {"box from its face outwards", Shape::Box, {0.5f, 0, 0}, {5, 0, 0}, false, 0, {}},
      {"box ends short", Shape::Box, {-5, 0, 0}, {-1, 0, 0}, false, 0, {}},
      {"box ends on the face", Shape::Box, {-5, 0, 0}, {-0.5f, 0, 0}, true, 1, {-1, 0, 0}},
      {"box behind", Shape::Box, {5, 0, 0}, {10, 0, 0}, false, 0, {}},
      {"box parallel outside", Shape::Box, {-5, 1.01f, 0}, {5, 1.01f, 0}, false, 0, {}},
      {"box parallel on its top", Shape::Box, {-5, 1, 0}, {5, 1, 0}, true, 0.45f, {-1, 0, 0}},
      {"box slanted", Shape::Box, {-1.5f, -2, 0}, {0.5f, 2, 0}, true, 0.5f, {-1, 0, 0}},
      {"box just past a corner", Shape::Box, {-5, 1.001f, 1.5f}, {5, 1.001f, 1.5f}, false, 0, {}},
      {"ball straight on", Shape::Sphere, {0, 0, -4}, {0, 0, 4}, true, 0.375f, {0, 0, -1}},
      {"ball from inside", Shape::Sphere, {0, 0.5f, 0}, {0, 0, 4}, false, 0, {}},
      {"ball passes by", Shape::Sphere, {-4, 1.001f, 0}, {4, 1.001f, 0}, false, 0, {}},
      {"ball, off its middle", Shape::Sphere, {-4, 0.6f, 0}, {4, 0.6f, 0}, true, 0.4f, {-0.8f, 0.6f, 0}},
      {"ball moving away", Shape::Sphere, {0, 0, 2}, {0, 0, 6}, false, 0, {}},
      {"capsule side", Shape::CapsuleY, {-4, 0.2f, 0}, {4, 0.2f, 0}, true, 0.4375f, {-1, 0, 0}},
      {"capsule round end", Shape::CapsuleY, {0, 5, 0}, {0, 0, 0}, true, 0.8f, {0, 1, 0}},
      {"capsule end, off the axis", Shape::CapsuleY, {0.3f, 5, 0}, {0.3f, -5, 0}, true, 0.41f, {0.6f, 0.8f, 0}},
      {"capsule from inside its end", Shape::CapsuleY, {0, 0.9f, 0}, {0, 5, 0}, false, 0, {}},
      {"capsule passes its end", Shape::CapsuleY, {-4, 1.001f, 0}, {4, 1.001f, 0}, false, 0, {}},
      {"capsule along X", Shape::CapsuleX, {-5, 0, 0}, {5, 0, 0}, true, 0.4f, {-1, 0, 0}},
      {"capsule along Z, side", Shape::CapsuleZ, {0, -3, 0.4f}, {0, 3, 0.4f}, true, 0.4166667f, {0, -1, 0}},
      {"capsule along Z, grazing", Shape::CapsuleZ, {0, -3, 0}, {0, 3, 0}, true, 0.4166667f, {0, -1, 0}},
      {"capsule side, passing", Shape::CapsuleZ, {-3, 0.501f, 0}, {3, 0.501f, 0}, false, 0, {}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.what);
    ShapeRayHit h;
    ASSERT_EQ(cast(c.shape, c.from, c.to, h), c.hit);
    if (!c.hit) continue;
    EXPECT_NEAR(h.fraction, c.fraction, 1e-5f);
    EXPECT_NEAR(h.normal.x(), c.normal.x(), 1e-4f);
    EXPECT_NEAR(h.normal.y(), c.normal.y(), 1e-4f);
    EXPECT_NEAR(h.normal.z(), c.normal.z(), 1e-4f);
  }
}

// ---- the world against Bullet's own ray test ----

// Bullet's nearest hit of each collider along a segment, seeing everything.
struct BulletAnswer {
  struct Hit {
    float distance;
    Vec3 normal;
  };
  std::map<const Collider*, Hit> each;
  const Collider* nearest = nullptr;
  Hit nearestHit{0, {}};
};

BulletAnswer bulletAnswer(PhysicsWorld& p, Vec3 from, Vec3 to) {
  struct All : btCollisionWorld::RayResultCallback {
    physics_detail::World* w;
    BulletAnswer* out;
    float length;
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      auto* n = w->nodeOf(r.m_collisionObject, child);
      btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                       : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      BulletAnswer::Hit h{r.m_hitFraction * length, normalizedOrZero(physics_detail::hmv(normal))};
      auto [it, added] = out->each.emplace(n->collider, h);
      if (!added && h.distance < it->second.distance) it->second = h;
      if (!out->nearest || h.distance < out->nearestHit.distance) {
        out->nearest = n->collider;
        out->nearestHit = h;
      }
      return m_closestHitFraction;
    }
  } cb;
  BulletAnswer answer;
  cb.w = &p.detail();
  cb.out = &answer;
  cb.length = length(to - from);
  p.detail().bullet().rayTest(physics_detail::bt(from), physics_detail::bt(to), cb);
  return answer;
}

// Bullet's ray test stops once within a centimetre or so of a shape, and near edges
// strays by up to the shape's margin (4 cm): it may stop short of a surface, or hit
// a shape the ray passes close by. Its answer is fair when it lies between the exact
// hits on the shape grown and shrunk by kSlack.
constexpr float kSlack = 0.05f;

// The exact distance along the segment to one collider grown by `grow` (shrunk when
// negative), infinite for a miss. Triangle meshes go to Bullet in both answers.
float grownDistance(const physics_detail::ColliderNode& n, Vec3 from, Vec3 to, float grow) {
  const btCollisionShape& s = *n.shape;
  btTransform at = n.entry->object->getWorldTransform();
  if (n.child >= 0) at = at * n.entry->compound->getChildTransform(n.child);
  std::unique_ptr<btCollisionShape> grown;
  if (s.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    btVector3 half = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin() + btVector3(grow, grow, grow);
    half.setMax(btVector3(1e-4f, 1e-4f, 1e-4f));
    grown = std::make_unique<btBoxShape>(half);
    grown->setMargin(0);
  } else if (s.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    grown = std::make_unique<btSphereShape>(std::max(1e-4f, static_cast<const btSphereShape&>(s).getRadius() + grow));
  } else if (s.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto& c = static_cast<const btCapsuleShape&>(s);
    const float r = std::max(1e-4f, c.getRadius() + grow);
    if (c.getUpAxis() == 0) grown = std::make_unique<btCapsuleShapeX>(r, 2 * c.getHalfHeight());
    else if (c.getUpAxis() == 2) grown = std::make_unique<btCapsuleShapeZ>(r, 2 * c.getHalfHeight());
    else grown = std::make_unique<btCapsuleShape>(r, 2 * c.getHalfHeight());
  } else {
    return std::numeric_limits<float>::quiet_NaN();
  }
  physics_detail::ShapeRayHit h;
  auto r = physics_detail::rayShape(*grown, at, physics_detail::bt(from), physics_detail::bt(to), h);
  return r == physics_detail::ShapeRay::Hit ? h.fraction * length(to - from) : kInfiniteDistance;
}

// Whether a point lies in one collider grown by `grow`.
bool contains(const physics_detail::ColliderNode& n, Vec3 point, float grow) {
  const btCollisionShape& s = *n.shape;
  btTransform at = n.entry->object->getWorldTransform();
  if (n.child >= 0) at = at * n.entry->compound->getChildTransform(n.child);
  const btVector3 q = at.invXform(physics_detail::bt(point));
  if (s.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const btVector3 half = static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin();
    return std::abs(q.x()) <= half.x() + grow && std::abs(q.y()) <= half.y() + grow && std::abs(q.z()) <= half.z() + grow;
  }
  if (s.getShapeType() == SPHERE_SHAPE_PROXYTYPE) return q.length() <= static_cast<const btSphereShape&>(s).getRadius() + grow;
  if (s.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
  const auto& c = static_cast<const btCapsuleShape&>(s);
  btVector3 core(0, 0, 0);
  core[c.getUpAxis()] = std::clamp(q[c.getUpAxis()], -c.getHalfHeight(), c.getHalfHeight());
  return (q - core).length() <= c.getRadius() + grow;
}

// Our hit is a true entry: on its collider's surface, reached from outside it, the
// normal pointing out of it.
bool trueEntry(const RaycastHit& h, Vec3 from) {
  const auto& n = *h.collider->physicsNode();
  return !contains(n, from, 0) && contains(n, h.point, 1e-3f) && !contains(n, h.point, -1e-3f) &&
         !contains(n, h.point + h.normal * 5e-4f, 0) && contains(n, h.point - h.normal * 5e-4f, 1e-4f);
}

// Whether Bullet's hit on one collider at `distance` is one it has wrong or only
// just (see below); `shortOfOurs`: ours hits the same collider further on.
bool doubtful(const physics_detail::ColliderNode& n, Vec3 from, Vec3 to, float distance, bool shortOfOurs) {
  if (std::isnan(grownDistance(n, from, to, 0))) return false;
  const Vec3 point = from + normalizedOrZero(to - from) * distance;
  if (contains(n, from, kSlack) || !contains(n, point, kSlack)) return true;
  if (contains(n, point, -kSlack)) return false;
  return shortOfOurs || grownDistance(n, from, to, -kSlack) == kInfiniteDistance;
}

// Where the answers differ, each must be explained. Ours is a true entry. A nearer
// hit of Bullet's is one it has wrong or only just: its point lies off the shape
// (Bullet's ray test strays on turned boxes, by up to a quarter metre), or within
// the slack of a shape the ray barely touches, or short of our own hit on the same
// shape, or on a shape the ray starts in (which ours always leaves out).
bool fairAnswer(const std::optional<RaycastHit>& ours, const BulletAnswer& b, Vec3 from, Vec3 to) {
  const Vec3 dir = normalizedOrZero(to - from);
  const float d = ours ? ours->distance : kInfiniteDistance;
  if (ours) {
    const auto& n = *ours->collider->physicsNode();
    const bool mesh = std::isnan(grownDistance(n, from, to, 0));  // Bullet's own answer in both
    if (!mesh && !trueEntry(*ours, from)) return false;
  }
  if (!b.nearest || b.nearestHit.distance >= d - 1e-3f) return true;  // Bullet passed a true entry by
  return doubtful(*b.nearest->physicsNode(), from, to, b.nearestHit.distance, ours && ours->collider == b.nearest);
}

// Boxes, balls and capsules of all three directions at random, turned, some on
// scaled objects, three rigid bodies of several colliders, and a triangle mesh.
void randomWorld(TestWorld& w, std::mt19937& rng) {
  std::uniform_real_distribution<float> at(-10, 10), size(0.2f, 3), angle(0, 360), scale(0.5f, 2);
  std::uniform_int_distribution<int> axis(0, 2);
  auto place = [&](SceneObject& o, bool scaled) {
    o.setPosition({at(rng), at(rng), at(rng)});
    o.setEulerAngles({angle(rng), angle(rng), angle(rng)});
    if (scaled) o.setLocalScale({scale(rng), scale(rng), scale(rng)});
  };
  for (int i = 0; i < 90; ++i) {
    auto& o = w.object(cat("Shape", i));
    o.setActive(false);
    place(o, i % 3 == 0);
    if (i % 3 == 0) {
      w.add<BoxCollider>(o).size = {size(rng), size(rng), size(rng)};
    } else if (i % 3 == 1) {
      auto& s = w.add<SphereCollider>(o);
      s.radius = size(rng) / 2;
      s.center = {0.2f, 0, 0};
    } else {
      auto& c = w.add<CapsuleCollider>(o);
      c.radius = size(rng) / 4;
      c.height = size(rng) * 2;
      c.direction = axis(rng);
    }
    o.setActive(true);
  }
  for (int i = 0; i < 3; ++i) {
    auto& o = w.object(cat("Body", i));
    o.setActive(false);
    place(o, false);
    auto& rb = w.add<Rigidbody>(o);
    rb.isKinematic = true;
    w.add<CapsuleCollider>(o).height = 2;
    for (int k = 0; k < 3; ++k) {
      auto& part = w.object(cat("Part", i, k), &o);
      part.setLocalPosition({at(rng) / 5, at(rng) / 5, at(rng) / 5});
      part.setEulerAngles({angle(rng), angle(rng), 0});
      if (k == 0) w.add<BoxCollider>(part).size = {size(rng), size(rng), size(rng)};
      else w.add<SphereCollider>(part).radius = size(rng) / 3;
    }
    o.setActive(true);
  }
  auto& ramp = w.object("Ramp");
  ramp.setActive(false);
  ramp.setPosition({0, -2, 0});
  ramp.setLocalScale({3, 1, 3});
  auto& m = w.add<MeshCollider>(ramp);
  m.vertices = {{-2, 0, -2}, {-2, 3, 2}, {2, 3, 2}, {2, 0, -2}};
  m.triangles = {0, 1, 2, 0, 2, 3};
  ramp.setActive(true);
}

// Random rays from anywhere, rays from the middle of shapes (inside them), rays at
// the corners of boxes (grazing edges and corners).
std::vector<std::pair<Vec3, Vec3>> randomRays(TestWorld& w, std::mt19937& rng) {
  std::uniform_real_distribution<float> at(-12, 12), unit(-1, 1), reach(2, 30);
  std::vector<std::pair<Vec3, Vec3>> rays;
  auto direction = [&] { return normalizedOrZero(Vec3(unit(rng), unit(rng), unit(rng)) + Vec3(1e-4f, 0, 0)); };
  for (int i = 0; i < 3000; ++i) {
    Vec3 from{at(rng), at(rng), at(rng)};
    rays.push_back({from, from + direction() * reach(rng)});
  }
  for (Collider* c : w.engine().findComponents<Collider>()) {
    Vec3 centre = c->bounds().center();
    for (int k = 0; k < 4; ++k) rays.push_back({centre, centre + direction() * reach(rng)});
    if (auto* b = dynamic_cast<BoxCollider*>(c)) {
      for (int k = 0; k < 8; ++k) {
        Vec3 corner = c->object().transformPoint(b->size * 0.5f * Vec3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1));
        Vec3 from = corner - direction() * reach(rng);
        rays.push_back({from, corner + (corner - from) * 0.5f});
      }
    }
  }
  return rays;
}

TEST(PhysicsRayTest, TheNearestHitIsBulletsOnRandomRays) {
  for (int seed : {1, 2, 3}) {
    SCOPED_TRACE(cat("seed ", seed));
    TestWorld w;
    std::mt19937 rng(static_cast<unsigned>(seed));
    randomWorld(w, rng);
    auto& p = physics(w);
    p.syncTransforms();
    int agreed = 0, slack = 0;
    const auto rays = randomRays(w, rng);
    for (const auto& [from, to] : rays) {
      const Vec3 dir = normalizedOrZero(to - from);
      BulletAnswer b = bulletAnswer(p, from, to);
      auto ours = p.linecast(from, to, LayerMask::everything());
      if (!ours && !b.nearest) {
        ++agreed;
        continue;
      }
      if (ours && b.nearest == ours->collider && std::abs(ours->distance - b.nearestHit.distance) <= 1e-3f) {
        ++agreed;
        EXPECT_TRUE(std::isnan(grownDistance(*ours->collider->physicsNode(), from, to, 0)) || trueEntry(*ours, from))
            << ours->object->name();
        continue;
      }
      EXPECT_TRUE(fairAnswer(ours, b, from, to))
          << "from " << from.x << " " << from.y << " " << from.z << " to " << to.x << " " << to.y << " " << to.z
          << ": ours " << (ours ? ours->object->name() : "none") << " at " << (ours ? ours->distance : 0)
          << ", Bullet's " << (b.nearest ? b.nearest->object().name() : "none") << " at " << b.nearestHit.distance;
      ++slack;
    }
    EXPECT_GT(agreed, static_cast<int>(rays.size()) * 90 / 100) << slack << " answers differed within the slack";
  }
}

TEST(PhysicsRayTest, EveryHitAlongTheRayIsBulletsNearestFirst) {
  TestWorld w;
  std::mt19937 rng(9);
  randomWorld(w, rng);
  auto& p = physics(w);
  p.syncTransforms();
  for (const auto& [from, to] : randomRays(w, rng)) {
    const Vec3 dir = normalizedOrZero(to - from);
    BulletAnswer b = bulletAnswer(p, from, to);
    auto all = p.raycastAll(from, dir, length(to - from), LayerMask::everything());
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1].distance, all[i].distance);
    for (const RaycastHit& h : all) {
      auto it = b.each.find(h.collider);
      const bool mesh = std::isnan(grownDistance(*h.collider->physicsNode(), from, to, 0));
      if (mesh) {
        ASSERT_NE(it, b.each.end());
        EXPECT_NEAR(h.distance, it->second.distance, 1e-4f);
        continue;
      }
      EXPECT_TRUE(trueEntry(h, from)) << h.object->name();
      if (it != b.each.end() && it->second.distance < h.distance - 1e-3f) {
        EXPECT_TRUE(doubtful(*h.collider->physicsNode(), from, to, it->second.distance, true)) << h.object->name();
      }
    }
    for (const auto& [collider, hit] : b.each) {
      const bool ours = std::any_of(all.begin(), all.end(), [&](const RaycastHit& h) { return h.collider == collider; });
      EXPECT_TRUE(ours || doubtful(*collider->physicsNode(), from, to, hit.distance, false))
          << "only Bullet hit " << collider->object().name();
    }
  }
}

TEST(PhysicsRayTest, EqualHitsGoToTheFirstMetAsBefore) {
  // Two boxes sharing a face plane: the ray meets both at once.
  TestWorld w;
  box(w, "A", {0, 0, 5}, {1, 1, 1});
  box(w, "B", {0.5f, 0, 5}, {1, 1, 1});
  auto& p = physics(w);
  for (float x : {0.2f, 0.25f, 0.3f}) {
    const Vec3 from{x, 0, 0}, to{x, 0, 10};
    BulletAnswer b = bulletAnswer(p, from, to);
    auto ours = p.linecast(from, to);
    ASSERT_TRUE(ours && b.nearest);
    EXPECT_EQ(ours->collider, b.nearest) << x;
  }
}

// ---- leaving the caster out ----

TEST(PhysicsRayTest, AQueryLeavesOutTheExcludedObjectItsChildrenAndItsBody) {
  TestWorld w;
  box(w, "Wall", {0, 1, 10}, {4, 4, 0.5f});
  auto& ghost = w.object("Ghost");
  ghost.setActive(false);
  ghost.setPosition({0, 1, 5});
  auto& capsule = w.add<CapsuleCollider>(ghost);
  capsule.radius = 0.5f;
  w.add<Rigidbody>(ghost).isKinematic = true;
  auto& hand = w.object("Hand", &ghost);
  hand.setLocalPosition({0, 0, 0.8f});
  w.add<SphereCollider>(hand).radius = 0.3f;
  auto& reach = w.object("Reach", &ghost);
  auto& volume = w.add<BoxCollider>(reach);
  volume.size = {2, 2, 2};
  volume.isTrigger = true;
  ghost.setActive(true);
  auto& p = physics(w);
  p.syncTransforms();

  const Vec3 eye{0, 1, 5};  // inside her capsule and her reach volume
  struct Case {
    const char* what;
    const SceneObject* exclude;
    const char* first;
  };
  const Case cases[] = {
      {"nothing left out: her reach volume, then her hand", nullptr, "Hand"},
      {"herself left out", &ghost, "Wall"},
      {"her hand alone left out", &hand, "Wall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto hit = p.raycast(eye, {0, 0, 1}, 20, LayerMask::defaultRaycast(), QueryTriggers::Ignore, c.exclude);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), c.first);
  }
  // From outside, through her: every query type passes her by.
  const Vec3 outside{0, 1, 0};
  EXPECT_EQ(p.raycast(outside, {0, 0, 1})->object->name(), "Reach");
  EXPECT_EQ(p.raycast(outside, {0, 0, 1}, 20, LayerMask::defaultRaycast(), QueryTriggers::UseGlobal, &ghost)->object->name(),
            "Wall");
  EXPECT_EQ(p.linecast(outside, {0, 1, 20}, LayerMask::defaultRaycast(), QueryTriggers::UseGlobal, &ghost)->object->name(),
            "Wall");
  auto all = p.raycastAll(outside, {0, 0, 1}, 20, LayerMask::defaultRaycast(), QueryTriggers::UseGlobal, &ghost);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].object->name(), "Wall");
  EXPECT_EQ(p.sphereCast(outside, 0.2f, {0, 0, 1}, 20, LayerMask::defaultRaycast(), QueryTriggers::UseGlobal, &ghost)
                ->object->name(),
            "Wall");
  EXPECT_TRUE(p.overlapSphere({0, 1, 5}, 1, LayerMask::defaultRaycast(), QueryTriggers::UseGlobal, &ghost).empty());
  EXPECT_EQ(p.overlapSphere({0, 1, 5}, 1).size(), 3u);
  EXPECT_EQ(p.overlapBox({0, 1, 5}, {1, 1, 1}, Quat(1, 0, 0, 0), LayerMask::defaultRaycast(), QueryTriggers::UseGlobal,
                         &hand)
                .size(),
            2u);
}

}  // namespace
}  // namespace hm
