#pragma once
// Exact ray tests against the primitive shapes the game's colliders are made of:
// boxes, spheres and capsules, in Bullet's own shapes and at their full size (a
// box's margin lies inside its faces). Much cheaper than Bullet's general convex
// cast, and exact where that one stops within a centimetre of curved surfaces.
//
// A ray that starts inside (or on) a shape does not hit it, as in Bullet.
#include <btBulletCollisionCommon.h>

namespace hm::physics_detail {

struct ShapeRayHit {
  btScalar fraction = 1;  // of the way from `from` to `to`
  btVector3 normal{0, 0, 0};  // in world axes, unit length
};

enum class ShapeRay { Miss, Hit, NotPrimitive };

// The segment from `from` to `to` (world) against one shape placed at `at`. Shapes
// other than box, sphere, capsule and empty answer NotPrimitive: the caller takes
// them to Bullet.
ShapeRay rayShape(const btCollisionShape& shape, const btTransform& at, const btVector3& from, const btVector3& to,
                  ShapeRayHit& hit);

// The same in the shape's own axes, for the tests and the shape code.
bool rayBox(const btVector3& half, const btVector3& p, const btVector3& d, ShapeRayHit& hit);
bool raySphere(btScalar radius, const btVector3& p, const btVector3& d, ShapeRayHit& hit);
bool rayCapsule(int axis, btScalar radius, btScalar halfHeight, const btVector3& p, const btVector3& d,
                ShapeRayHit& hit);

}  // namespace hm::physics_detail
