#pragma once
// Vector maths with the game's conventions: left-handed world, +Y up, +Z forward,
// +X right; lengths in metres, angles in degrees. Euler angles are applied about
// Z, then X, then Y; reading them back gives values in [0, 360).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hm {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // glm::quat(w, x, y, z)

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

namespace axis {
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 forward{0, 0, 1};
}  // namespace axis

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;
inline const Quat kIdentity{1, 0, 0, 0};

float length(Vec3 v);
float sqrLength(Vec3 v);
float length(Vec2 v);
// Unit vector, or zero when the length is 1e-5 or less.
Vec3 normalizedOrZero(Vec3 v);
Vec2 normalizedOrZero(Vec2 v);
// Vector of at most `maxLength`.
Vec2 clampLength(Vec2 v, float maxLength);
Vec3 clampLength(Vec3 v, float maxLength);
float distance(Vec3 a, Vec3 b);
float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
// Unsigned angle in degrees between two directions (0 when either is zero).
float angleBetween(Vec3 a, Vec3 b);
Vec3 lerp(Vec3 a, Vec3 b, float t);              // t clamped to 0..1
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep);
Vec3 projectOnPlane(Vec3 v, Vec3 normal);

float clamp01(float v);
float lerp(float a, float b, float t);           // t clamped to 0..1
float inverseLerp(float a, float b, float v);    // clamped to 0..1
float moveTowards(float from, float to, float maxStep);
float repeat(float t, float length);             // t mod length, in [0, length)
float pingPong(float t, float length);
float deltaAngle(float from, float to);          // shortest signed difference, -180..180
bool approximately(float a, float b);

// Rotations.
Quat fromEuler(Vec3 degrees);                    // about Z, then X, then Y
Vec3 toEuler(Quat q);                            // each in [0, 360)
Quat angleAxis(float degrees, Vec3 axis);
// Rotation whose +Z looks along `forward` and whose +Y is as close to `up` as it can be.
// A zero forward gives the identity.
Quat lookRotation(Vec3 forward, Vec3 up = axis::up);
Quat slerp(Quat a, Quat b, float t);             // spherical blend, t clamped, shortest path
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
float angleBetween(Quat a, Quat b);              // degrees, 0..180
Quat inverse(Quat q);
Vec3 rotate(Quat q, Vec3 v);

}  // namespace hm
