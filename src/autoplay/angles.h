#pragma once
// Headings and pitches as the automatic player steers by them: a heading is the
// yaw of a horizontal direction in degrees (0 along +Z, 90 along +X), a pitch is
// the angle above the horizontal.
#include <cmath>
#include "platform/base/math.h"

namespace hm::autoplay {

inline float headingOf(Vec3 dir) { return std::atan2(dir.x, dir.z) * kRad2Deg; }
inline float pitchOf(Vec3 dir) {
  const float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
  return std::atan2(dir.y, flat) * kRad2Deg;
}
inline Vec3 headingDirection(float heading) {
  return {std::sin(heading * kDeg2Rad), 0, std::cos(heading * kDeg2Rad)};
}
// -180..180
inline float wrapAngle(float a) { return deltaAngle(0, a); }
inline Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
inline float flatDistance(Vec3 a, Vec3 b) { return length(flat(a - b)); }

}  // namespace hm::autoplay
