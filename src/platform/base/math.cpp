#include "platform/base/math.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace hm {

namespace {

constexpr float kNormalizeEpsilon = 1e-5f;

// Wraps degrees into [0, 360). Done in double, then checked again after the
// cast: a tiny negative angle plus 360 rounds to exactly 360 in float.
float wrapDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  float f = static_cast<float>(d);
  if (f >= 360.0f) f = 0.0f;
  return f + 0.0f;  // turns -0 into +0
}

// Shortest-path spherical blend with t already in range.
Quat slerpRaw(Quat a, Quat b, float t) {
  float cosTheta = glm::dot(a, b);
  if (cosTheta < 0) {
    b = -b;
    cosTheta = -cosTheta;
  }
  // Nearly the same orientation: sin(theta) is too small to divide by, and a
  // normalised lerp is indistinguishable.
  if (cosTheta > 1.0f - 1e-6f) {
    return glm::normalize(a * (1.0f - t) + b * t);
  }
  const float theta = std::acos(std::min(cosTheta, 1.0f));
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return glm::normalize(a * wa + b * wb);
}

}  // namespace

float length(Vec3 v) { return glm::length(v); }
float sqrLength(Vec3 v) { return glm::dot(v, v); }
float length(Vec2 v) { return glm::length(v); }

Vec3 normalizedOrZero(Vec3 v) {
  const float len = glm::length(v);
  return len > kNormalizeEpsilon ? v / len : Vec3(0);
}

Vec2 normalizedOrZero(Vec2 v) {
  const float len = glm::length(v);
  return len > kNormalizeEpsilon ? v / len : Vec2(0);
}

Vec2 clampLength(Vec2 v, float maxLength) {
  maxLength = std::max(maxLength, 0.0f);
  const float sqr = glm::dot(v, v);
  if (sqr <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqr));
}

Vec3 clampLength(Vec3 v, float maxLength) {
  maxLength = std::max(maxLength, 0.0f);
  const float sqr = glm::dot(v, v);
  if (sqr <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqr));
}

float distance(Vec3 a, Vec3 b) { return glm::distance(a, b); }
float dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }
Vec3 cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }

float angleBetween(Vec3 a, Vec3 b) {
  const float sa = sqrLength(a);
  const float sb = sqrLength(b);
  if (sa < 1e-15f || sb < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past +-1, where acos gives NaN.
  const float c = std::clamp(glm::dot(a, b) / std::sqrt(sa * sb), -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
  maxStep = std::max(maxStep, 0.0f);
  const Vec3 delta = to - from;
  const float dist = glm::length(delta);
  if (dist <= maxStep || dist == 0.0f) return to;
  return from + delta * (maxStep / dist);
}

Vec3 projectOnPlane(Vec3 v, Vec3 normal) {
  const float sqr = glm::dot(normal, normal);
  if (sqr < 1e-15f) return v;  // no plane to speak of
  return v - normal * (glm::dot(v, normal) / sqr);
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

float inverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return clamp01((v - a) / (b - a));
}

float moveTowards(float from, float to, float maxStep) {
  maxStep = std::max(maxStep, 0.0f);
  if (std::abs(to - from) <= maxStep) return to;
  return from + std::copysign(maxStep, to - from);
}

float repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  float r = t - std::floor(t / length) * length;
  // A value just below a multiple of length can round up to length itself.
  if (r >= length) r = 0.0f;
  return std::max(r, 0.0f);
}

float pingPong(float t, float length) {
  return length - std::abs(repeat(t, 2.0f * length) - length);
}

float deltaAngle(float from, float to) {
  float d = repeat(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

bool approximately(float a, float b) {
  const float scale = std::max(std::abs(a), std::abs(b));
  return std::abs(a - b) < std::max(1e-6f * scale, 1.1920929e-7f * 8.0f);
}

Quat fromEuler(Vec3 degrees) {
  const Quat qx = glm::angleAxis(degrees.x * kDeg2Rad, axis::right);
  const Quat qy = glm::angleAxis(degrees.y * kDeg2Rad, axis::up);
  const Quat qz = glm::angleAxis(degrees.z * kDeg2Rad, axis::forward);
  return glm::normalize(qy * qx * qz);
}

Vec3 toEuler(Quat q) {
  if (glm::dot(q, q) <= 0.0f) return Vec3(0);
  // glm matrices are column-major: m[c][r]. R = Ry * Rx * Rz gives
  //   row 1 = (cx sz, cx cz, -sx),  column 2 = (sy cx, -sx, cy cx).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&m](int row, int col) { return static_cast<double>(m[col][row]); };

  const double m12 = at(1, 2);
  const double x = std::asin(std::clamp(-m12, -1.0, 1.0));
  double y = 0.0;
  double z = 0.0;
  if (std::abs(m12) > 0.9999) {
    // Pitch at +-90: yaw and roll turn about the same axis, so put it all in yaw.
    y = std::atan2(-at(2, 0), at(0, 0));
  } else {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  }
  constexpr double kToDeg = 57.29577951308232;
  return Vec3(wrapDegrees(x * kToDeg), wrapDegrees(y * kToDeg), wrapDegrees(z * kToDeg));
}

Quat angleAxis(float degrees, Vec3 axis) {
  const Vec3 n = normalizedOrZero(axis);
  if (n == Vec3(0)) return kIdentity;
  return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = normalizedOrZero(forward);
  if (z == Vec3(0)) return kIdentity;

  Vec3 x = glm::cross(normalizedOrZero(up), z);
  if (glm::dot(x, x) < 1e-10f) {
    // Looking along up (or no up given): borrow whichever world axis is far
    // from forward. Looking straight down this keeps the top of view toward +Z.
    const Vec3 fallback = std::abs(z.z) < 0.9f ? axis::forward : axis::right;
    x = glm::cross(fallback, z);
  }
  x = glm::normalize(x);
  const Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat slerp(Quat a, Quat b, float t) { return slerpRaw(a, b, clamp01(t)); }

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = angleBetween(from, to);
  if (angle == 0.0f) return to;
  const float step = std::max(maxDegrees, 0.0f);
  if (step >= angle) return to;
  return slerpRaw(from, to, step / angle);
}

float angleBetween(Quat a, Quat b) {
  const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat inverse(Quat q) { return glm::inverse(q); }

Vec3 rotate(Quat q, Vec3 v) { return q * v; }

}  // namespace hm
