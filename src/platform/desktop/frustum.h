#pragma once
// The six planes of a camera's view volume, for throwing away what it cannot see
// before it is drawn.
#include <glm/mat4x4.hpp>
#include "platform/base/math.h"

namespace hm::desktop {

class Frustum {
 public:
  // From a projection times view matrix with GL clip depth (-w..w).
  static Frustum fromViewProj(const glm::mat4& viewProj);

  // False only when the box lo..hi lies wholly outside one plane (a box near a
  // corner may pass though unseen; nothing seen is ever refused).
  bool intersects(Vec3 lo, Vec3 hi) const;

 private:
  Vec4 planes_[6];  // xyz inward normal, w offset: inside when dot(n, p) + w >= 0
};

}  // namespace hm::desktop
