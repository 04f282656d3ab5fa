/*
 * Stores a box as its two corners and derives its centre, size and overlap tests from them,
 * expecting min not to exceed max on any axis.
 */
#pragma once
// An axis-aligned box in world space (collider and mesh bounds).
#include "platform/base/math.h"

namespace hm {

struct Bounds {
  // The default is a single point at the origin, not an empty box: contains({0, 0, 0}) is true.
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  bool contains(Vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
  // Boxes that only touch count as intersecting.
  bool intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
};

}  // namespace hm
