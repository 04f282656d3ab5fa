// Ray against box, sphere and capsule in the shape's own axes: p is where the ray
// starts, d runs to its end, so a hit at fraction t is p + t d.
#include "platform/physics/ray_shapes.h"

#include <cmath>
#include <limits>

namespace hm::physics_detail {

namespace {

// The entry point of a ray that starts outside a ball of `radius` round the origin,
// or false (inside, moving away, passing by).
bool enterBall(btScalar radius, const btVector3& p, const btVector3& d, btScalar& t) {
  const btScalar c = p.length2() - radius * radius;
  if (c <= 0) return false;
  const btScalar b = p.dot(d);
  if (b >= 0) return false;
  const btScalar a = d.length2();
  const btScalar disc = b * b - a * c;
  if (disc < 0) return false;
  t = c / (-b + std::sqrt(disc));  // the nearer root, without cancellation
  return true;
}

}  // namespace

bool rayBox(const btVector3& half, const btVector3& p, const btVector3& d, ShapeRayHit& hit) {
  btScalar near = -std::numeric_limits<btScalar>::infinity();
  btScalar far = std::numeric_limits<btScalar>::infinity();
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) {
      if (p[i] < -half[i] || p[i] > half[i]) return false;
      continue;
    }
    const btScalar inv = 1 / d[i];
    btScalar t0 = (-half[i] - p[i]) * inv, t1 = (half[i] - p[i]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > near) {
      near = t0;
      axis = i;
    }
    if (t1 < far) far = t1;
    if (near > far) return false;
  }
  if (axis < 0 || near <= 0 || near > 1) return false;  // starts inside or on it, or ends short
  hit.fraction = near;
  hit.normal.setZero();
  hit.normal[axis] = d[axis] > 0 ? -1 : 1;
  return true;
}

bool raySphere(btScalar radius, const btVector3& p, const btVector3& d, ShapeRayHit& hit) {
  btScalar t;
  if (!enterBall(radius, p, d, t) || t > 1) return false;
  hit.fraction = t;
  hit.normal = (p + d * t).normalized();
  return true;
}

bool rayCapsule(int axis, btScalar radius, btScalar halfHeight, const btVector3& p, const btVector3& d,
                ShapeRayHit& hit) {
  // Inside when nearer the core segment than the radius.
  btVector3 core(0, 0, 0);
  core[axis] = std::fmax(-halfHeight, std::fmin(halfHeight, p[axis]));
  if ((p - core).length2() <= radius * radius) return false;

  btScalar best = std::numeric_limits<btScalar>::infinity();
  btVector3 normal(0, 0, 0);
  // The round side: the ray's part across the axis against a circle.
  btVector3 pr = p, dr = d;
  pr[axis] = 0;
  dr[axis] = 0;
  const btScalar a = dr.length2(), b = pr.dot(dr), c = pr.length2() - radius * radius;
  if (a > 0 && c > 0 && b < 0) {
    const btScalar disc = b * b - a * c;
    if (disc >= 0) {
      const btScalar t = c / (-b + std::sqrt(disc));
      const btScalar along = p[axis] + d[axis] * t;
      if (along >= -halfHeight && along <= halfHeight) {
        best = t;
        normal = pr + dr * t;
      }
    }
  }
  // The two round ends.
  for (btScalar end : {-halfHeight, halfHeight}) {
    btVector3 q = p;
    q[axis] -= end;
    btScalar t;
    if (enterBall(radius, q, d, t) && t < best) {
      best = t;
      normal = q + d * t;
    }
  }
  if (!(best <= 1)) return false;
  hit.fraction = best;
  hit.normal = normal.normalized();
  return true;
}

ShapeRay rayShape(const btCollisionShape& shape, const btTransform& at, const btVector3& from, const btVector3& to,
                  ShapeRayHit& hit) {
  const int type = shape.getShapeType();
  if (type == EMPTY_SHAPE_PROXYTYPE) return ShapeRay::Miss;
  if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE)
    return ShapeRay::NotPrimitive;
  const btMatrix3x3& basis = at.getBasis();
  const btVector3 p = (from - at.getOrigin()) * basis;  // into the shape's axes
  const btVector3 d = (to - from) * basis;
  bool found = false;
  if (type == BOX_SHAPE_PROXYTYPE) {
    found = rayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), p, d, hit);
  } else if (type == SPHERE_SHAPE_PROXYTYPE) {
    found = raySphere(static_cast<const btSphereShape&>(shape).getRadius(), p, d, hit);
  } else {
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    found = rayCapsule(capsule.getUpAxis(), capsule.getRadius(), capsule.getHalfHeight(), p, d, hit);
  }
  if (!found) return ShapeRay::Miss;
  hit.normal = basis * hit.normal;
  return ShapeRay::Hit;
}

}  // namespace hm::physics_detail
