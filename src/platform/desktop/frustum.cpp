#include "platform/desktop/frustum.h"

namespace hm::desktop {

Frustum Frustum::fromViewProj(const glm::mat4& m) {
  // A clip point is inside when -w <= x, y, z <= w: each plane is row 3 plus or minus
  // row 0, 1 or 2 of the matrix (glm stores columns, so row r is m[c][r]).
  Frustum f;
  auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const Vec4 w = row(3);
  for (int axis = 0; axis < 3; ++axis) {
    f.planes_[axis * 2] = w + row(axis);
    f.planes_[axis * 2 + 1] = w - row(axis);
  }
  return f;
}

bool Frustum::intersects(Vec3 lo, Vec3 hi) const {
  for (const Vec4& p : planes_) {
    // The box corner furthest along the plane's normal.
    const Vec3 far{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
    if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
  }
  return true;
}

}  // namespace hm::desktop
