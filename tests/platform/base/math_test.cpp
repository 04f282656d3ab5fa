#include "platform/base/math.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace hm {
namespace {

// Shorthand used in the hand-worked values below.
const float kS30 = 0.5f;         // sin 30
const float kC30 = 0.8660254f;   // cos 30 = sqrt(3)/2
const float kR2 = 0.70710678f;   // sin 45 = cos 45 = sqrt(2)/2

std::string str(Vec3 v) {
  std::ostringstream os;
  os.precision(7);
  os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return os.str();
}

std::string str(Quat q) {
  std::ostringstream os;
  os.precision(7);
  os << "quat(w " << q.w << ", x " << q.x << ", y " << q.y << ", z " << q.z << ")";
  return os.str();
}

::testing::AssertionResult vecNear(Vec3 got, Vec3 want, float tol = 1e-5f) {
  if (std::abs(got.x - want.x) <= tol && std::abs(got.y - want.y) <= tol &&
      std::abs(got.z - want.z) <= tol) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got " << str(got) << ", want " << str(want);
}

// Same orientation (q and -q count as equal): compare where the three axes go.
// Finer than angleBetween, which reads anything under a fraction of a degree as 0.
::testing::AssertionResult sameRotation(Quat got, Quat want, float tol = 1e-4f) {
  for (Vec3 a : {axis::right, axis::up, axis::forward}) {
    const Vec3 g = got * a;
    const Vec3 w = want * a;
    if (glm::length(g - w) > tol) {
      return ::testing::AssertionFailure()
             << str(got) << " sends " << str(a) << " to " << str(g) << ", want "
             << str(w) << " from " << str(want);
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult isUnit(Quat q) {
  const float len = std::sqrt(glm::dot(q, q));
  if (std::isfinite(len) && std::abs(len - 1.0f) < 1e-5f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << str(q) << " has length " << len;
}

// Difference of two angles modulo 360, in [0, 180].
float angleGap(float a, float b) {
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// ---------------------------------------------------------------- Euler angles

struct EulerCase {
  Vec3 euler;
  Vec3 in;
  Vec3 out;
};

TEST(MathEuler, FromEulerTurnsVectorsAsWorkedByHand) {
  // Rx(a) (x, y, z) = (x, y cos a - z sin a, y sin a + z cos a)
  // Ry(a) (x, y, z) = (x cos a + z sin a, y, -x sin a + z cos a)
  // Rz(a) (x, y, z) = (x cos a - y sin a, x sin a + y cos a, z)
  const EulerCase cases[] = {
      // Yaw right: Ry(90) forward = (sin 90, 0, cos 90).
      {{0, 90, 0}, axis::forward, axis::right},
      // Ry(90) right = (cos 90, 0, -sin 90).
      {{0, 90, 0}, axis::right, -axis::forward},
      // Ry(-90) forward = (sin -90, 0, cos -90).
      {{0, -90, 0}, axis::forward, -axis::right},
      // Pitch down: Rx(90) forward = (0, -sin 90, cos 90).
      {{90, 0, 0}, axis::forward, -axis::up},
      // Rx(90) up = (0, cos 90, sin 90).
      {{90, 0, 0}, axis::up, axis::forward},
      // Roll: Rz(90) right = (cos 90, sin 90, 0).
      {{0, 0, 90}, axis::right, axis::up},
      // Rz(90) up = (-sin 90, cos 90, 0).
      {{0, 0, 90}, axis::up, -axis::right},
      // Rx(30) forward = (0, -sin30, cos30); Ry(45) of that = (sin45 cos30, -sin30, cos45 cos30).
      {{30, 45, 0}, axis::forward, {kR2 * kC30, -kS30, kR2 * kC30}},
      // Order checks. Each wrong order gives a different answer:
      // Rx(90) up = forward, then Ry(90) forward = right. (X after Y would give forward.)
      {{90, 90, 0}, axis::up, axis::right},
      // Rz(90) right = up, Ry(90) leaves up alone. (Z after Y would give -forward.)
      {{0, 90, 90}, axis::right, axis::up},
      // Rz(90) right = up, then Rx(90) up = forward. (Z after X would give up.)
      {{90, 0, 90}, axis::right, axis::forward},
      // All three: Rz(60) right = (0.5, sin60, 0) = (0.5, 0.8660254, 0);
      // Rx(30): (0.5, 0.8660254 cos30, 0.8660254 sin30) = (0.5, 0.75, 0.4330127);
      // Ry(45): ((0.5 + 0.4330127) r2, 0.75, (-0.5 + 0.4330127) r2) = (0.6597396, 0.75, -0.0473672).
      {{30, 45, 60}, axis::right, {0.6597396f, 0.75f, -0.0473672f}},
  };
  for (const EulerCase& c : cases) {
    SCOPED_TRACE("euler " + str(c.euler) + " applied to " + str(c.in));
    const Quat q = fromEuler(c.euler);
    EXPECT_TRUE(isUnit(q));
    EXPECT_TRUE(vecNear(rotate(q, c.in), c.out));
  }
}

TEST(MathEuler, ToEulerReadsEachAngleInZeroTo360) {
  struct Case {
    Vec3 in;
    Vec3 read;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{-10, 0, 0}, {350, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 0, -45}, {0, 0, 315}},
      {{10, 370, 720}, {10, 10, 0}},
      {{30, 45, 60}, {30, 45, 60}},
      {{-30, -45, -60}, {330, 315, 300}},
      {{0, 180, 0}, {0, 180, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("euler " + str(c.in));
    const Vec3 read = toEuler(fromEuler(c.in));
    EXPECT_TRUE(vecNear(read, c.read, 1e-3f));
  }
}

TEST(MathEuler, ToEulerNeverReads360ForTinyNegativeAngles) {
  // A hair below zero must come back as a hair below 360 or as 0, never 360.
  std::vector<Quat> quats;
  for (float deg : {-1e-7f, -1e-6f, -1e-5f, -1e-4f}) {
    quats.push_back(fromEuler({deg, 0, 0}));
    quats.push_back(fromEuler({0, deg, 0}));
    quats.push_back(fromEuler({0, 0, deg}));
    quats.push_back(fromEuler({deg, deg, deg}));
  }
  quats.push_back(glm::normalize(Quat(1, -1e-7f, 0, 0)));
  quats.push_back(glm::normalize(Quat(1, 0, -1e-7f, 0)));
  quats.push_back(glm::normalize(Quat(1, 0, 0, -1e-7f)));
  for (const Quat& q : quats) {
    SCOPED_TRACE(str(q));
    const Vec3 e = toEuler(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
      EXPECT_LT(angleGap(e[i], 0.0f), 1e-3f);
    }
  }
}

TEST(MathEuler, RoundTripGivesTheSameRotation) {
  const Vec3 table[] = {
      {0, 0, 0},       {10, 20, 30},     {-10, -20, -30},  {45, 45, 45},
      {89, 10, 20},    {-89, 200, 300},  {120, 0, 0},      {-120, 50, 170},
      {179, -179, 179}, {0, 359, 1},      {90, 0, 0},       {-90, 0, 0},
      {90, 30, 0},     {90, 30, 40},     {-90, 10, 20},    {-90, 250, -70},
      {270, 15, 0},
  };
  for (const Vec3& e : table) {
    SCOPED_TRACE("euler " + str(e));
    const Quat q = fromEuler(e);
    const Vec3 read = toEuler(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(read[i], 0.0f);
      EXPECT_LT(read[i], 360.0f);
    }
    EXPECT_TRUE(sameRotation(fromEuler(read), q, 2e-4f)) << "read back as " << str(read);
  }
}

TEST(MathEuler, GimbalLockPutsTheTurnInYaw) {
  // At pitch 90, Rx(90) Rz(z) = Ry(-z) Rx(90), so (90, 30, 40) is (90, -10, 0).
  EXPECT_TRUE(vecNear(toEuler(fromEuler({90, 30, 40})), {90, 350, 0}, 2e-2f));
  // At pitch -90 the roll adds instead: (-90, 10, 20) is (-90, 30, 0) = (270, 30, 0).
  EXPECT_TRUE(vecNear(toEuler(fromEuler({-90, 10, 20})), {270, 30, 0}, 2e-2f));
}

// ---------------------------------------------------------------- angleAxis

TEST(MathRotation, AngleAxisTurnsVectorsAsWorkedByHand) {
  struct Case {
    float deg;
    Vec3 axis;
    Vec3 in;
    Vec3 out;
  };
  const Case cases[] = {
      // Ry(90) forward = right.
      {90, axis::up, axis::forward, axis::right},
      // A long axis is normalised first.
      {90, {0, 5, 0}, axis::forward, axis::right},
      // Rx(180) up = (0, cos180, sin180) = down.
      {180, axis::right, axis::up, -axis::up},
      // Rz(-90) right = (cos -90, sin -90, 0) = down.
      {-90, axis::forward, axis::right, -axis::up},
      // 120 degrees about (1,1,1) cycles the axes: x -> y -> z -> x.
      {120, {1, 1, 1}, axis::right, axis::up},
      {120, {1, 1, 1}, axis::up, axis::forward},
      // Rx(30) forward = (0, -sin30, cos30).
      {30, axis::right, axis::forward, {0, -kS30, kC30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.deg) + " about " + str(c.axis) + " applied to " + str(c.in));
    const Quat q = angleAxis(c.deg, c.axis);
    EXPECT_TRUE(isUnit(q));
    EXPECT_TRUE(vecNear(rotate(q, c.in), c.out));
  }
}

TEST(MathRotation, AngleAxisWithZeroAxisIsIdentity) {
  const Quat q = angleAxis(90, Vec3(0));
  EXPECT_EQ(q, kIdentity);
}

TEST(MathRotation, AngleAxisAgreesWithFromEulerOnEachAxis) {
  EXPECT_TRUE(sameRotation(angleAxis(37, axis::right), fromEuler({37, 0, 0})));
  EXPECT_TRUE(sameRotation(angleAxis(37, axis::up), fromEuler({0, 37, 0})));
  EXPECT_TRUE(sameRotation(angleAxis(37, axis::forward), fromEuler({0, 0, 37})));
}

TEST(MathRotation, InverseUndoesRotation) {
  const Quat q = fromEuler({30, 45, 60});
  EXPECT_TRUE(vecNear(rotate(inverse(q), rotate(q, {1, 2, 3})), {1, 2, 3}));
  EXPECT_TRUE(sameRotation(q * inverse(q), kIdentity));
}

// ---------------------------------------------------------------- lookRotation

TEST(MathLookRotation, ForwardAlongRightIsYaw90) {
  const Quat q = lookRotation({1, 0, 0});
  EXPECT_TRUE(vecNear(toEuler(q), {0, 90, 0}, 1e-3f));
  EXPECT_TRUE(vecNear(rotate(q, axis::forward), axis::right));
  EXPECT_TRUE(vecNear(rotate(q, axis::up), axis::up));
}

TEST(MathLookRotation, HandWorkedDirections) {
  // Straight ahead: nothing to do.
  EXPECT_TRUE(sameRotation(lookRotation(axis::forward), kIdentity));
  // Forward (1,0,1): yaw 45, so right goes to Ry(45) right = (cos45, 0, -sin45).
  EXPECT_TRUE(vecNear(rotate(lookRotation({1, 0, 1}), axis::right), {kR2, 0, -kR2}));
  // Forward (0,-1,1): 45 degrees down, pitch 45 with no yaw or roll.
  EXPECT_TRUE(vecNear(toEuler(lookRotation({0, -1, 1})), {45, 0, 0}, 1e-3f));
  // Up (1,1,0) is already perpendicular to forward, so +Y lands on it exactly:
  // Rz(a) up = (-sin a, cos a, 0) = (r2, r2, 0) means a = -45, read as 315.
  const Quat rolled = lookRotation(axis::forward, {1, 1, 0});
  EXPECT_TRUE(vecNear(rotate(rolled, axis::up), {kR2, kR2, 0}));
  EXPECT_TRUE(vecNear(toEuler(rolled), {0, 0, 315}, 1e-3f));
  // Up may have any length.
  EXPECT_TRUE(sameRotation(lookRotation({1, 2, 3}, {0, 7, 0}), lookRotation({1, 2, 3})));
}

TEST(MathLookRotation, UpIsKeptAsCloseAsPossible) {
  struct Case {
    Vec3 forward;
    Vec3 up;
  };
  const Case cases[] = {
      {{1, 2, 3}, axis::up},   {{-4, 0.5f, -1}, axis::up}, {{0, 0, -1}, axis::up},
      {{3, -2, 1}, {1, 1, 0}}, {{0.2f, 0.9f, 0.1f}, axis::up}, {{1, 0, 0}, {0, 0.3f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("forward " + str(c.forward) + " up " + str(c.up));
    const Quat q = lookRotation(c.forward, c.up);
    EXPECT_TRUE(isUnit(q));
    const Vec3 f = glm::normalize(c.forward);
    const Vec3 y = rotate(q, axis::up);
    EXPECT_TRUE(vecNear(rotate(q, axis::forward), f));
    EXPECT_NEAR(dot(y, f), 0.0f, 1e-5f);
    // In the plane spanned by forward and up, on the up side.
    EXPECT_NEAR(dot(y, glm::normalize(cross(f, c.up))), 0.0f, 1e-5f);
    EXPECT_GT(dot(y, c.up), 0.0f);
  }
}

TEST(MathLookRotation, ForwardParallelToUpStillLooksAlongForward) {
  const Vec3 forwards[] = {{0, -1, 0}, {0, 1, 0}, {0, 2, 0}, {0, -1e-3f, 0}};
  for (const Vec3& fwd : forwards) {
    SCOPED_TRACE("forward " + str(fwd));
    const Quat q = lookRotation(fwd, axis::up);
    EXPECT_TRUE(isUnit(q));
    EXPECT_TRUE(vecNear(rotate(q, axis::forward), glm::normalize(fwd)));
  }
  // The same when the given up is itself along +Z or +X.
  EXPECT_TRUE(vecNear(rotate(lookRotation(axis::forward, axis::forward), axis::forward),
                      axis::forward));
  EXPECT_TRUE(vecNear(rotate(lookRotation(-axis::right, axis::right), axis::forward),
                      -axis::right));
  // And with no up at all.
  EXPECT_TRUE(vecNear(rotate(lookRotation({1, 1, 0}, Vec3(0)), axis::forward),
                      {kR2, kR2, 0}));
}

TEST(MathLookRotation, ZeroForwardIsIdentity) {
  EXPECT_EQ(lookRotation(Vec3(0)), kIdentity);
  EXPECT_EQ(lookRotation(Vec3(1e-7f, 0, 0), axis::up), kIdentity);
}

// ---------------------------------------------------------------- slerp, rotateTowards

TEST(MathSlerp, BlendsAlongTheArc) {
  const Quat a = kIdentity;
  const Quat b = angleAxis(90, axis::up);
  EXPECT_TRUE(sameRotation(slerp(a, b, 0), a));
  EXPECT_TRUE(sameRotation(slerp(a, b, 0.5f), angleAxis(45, axis::up)));
  EXPECT_TRUE(sameRotation(slerp(a, b, 0.25f), angleAxis(22.5f, axis::up)));
  EXPECT_TRUE(sameRotation(slerp(a, b, 1), b));
  // t is clamped.
  EXPECT_TRUE(sameRotation(slerp(a, b, -1), a));
  EXPECT_TRUE(sameRotation(slerp(a, b, 3), b));
  // Away from identity, about another axis.
  EXPECT_TRUE(sameRotation(slerp(angleAxis(10, axis::right), angleAxis(170, axis::right), 0.5f),
                           angleAxis(90, axis::right)));
  // Wide apart but still under half a turn.
  EXPECT_TRUE(sameRotation(slerp(a, angleAxis(160, axis::up), 0.5f), angleAxis(80, axis::up)));
}

TEST(MathSlerp, TakesTheShortPathWhenGivenNegatedQuaternion) {
  // -b is the same rotation as b; the long way round would land at 135 degrees.
  const Quat b = angleAxis(90, axis::up);
  const Quat negB(-b.w, -b.x, -b.y, -b.z);
  EXPECT_TRUE(sameRotation(slerp(kIdentity, negB, 0.5f), angleAxis(45, axis::up)));
  EXPECT_TRUE(sameRotation(slerp(negB, kIdentity, 0.5f), angleAxis(45, axis::up)));
}

TEST(MathSlerp, ResultIsUnitEvenForNearlyEqualInputs) {
  const Quat a = fromEuler({10, 20, 30});
  const Quat b = fromEuler({10, 20, 30.001f});
  for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
    SCOPED_TRACE(t);
    const Quat q = slerp(a, b, t);
    EXPECT_TRUE(isUnit(q));
    EXPECT_TRUE(sameRotation(q, a));
  }
  EXPECT_TRUE(isUnit(slerp(a, a, 0.5f)));
}

TEST(MathRotateTowards, StepsAreLimitedToMaxDegrees) {
  const Quat from = kIdentity;
  const Quat to = angleAxis(90, axis::up);
  const Quat step = rotateTowards(from, to, 30);
  EXPECT_TRUE(sameRotation(step, angleAxis(30, axis::up)));
  EXPECT_NEAR(angleBetween(from, step), 30.0f, 0.05f);
  EXPECT_NEAR(angleBetween(step, to), 60.0f, 0.05f);
  // A big enough step lands exactly on the target.
  EXPECT_EQ(rotateTowards(from, to, 200), to);
  EXPECT_EQ(rotateTowards(from, to, 90), to);
  // No step stays put.
  EXPECT_TRUE(sameRotation(rotateTowards(from, to, 0), from));
  EXPECT_TRUE(sameRotation(rotateTowards(from, to, -5), from));
  // Already there.
  EXPECT_EQ(rotateTowards(to, to, 10), to);
}

TEST(MathRotateTowards, RepeatedStepsArriveAndStop) {
  const Quat from = fromEuler({0, 0, 0});
  const Quat to = fromEuler({20, 80, 10});
  const float total = angleBetween(from, to);
  ASSERT_GT(total, 60.0f);
  Quat q = from;
  const float step = total / 4 + 1;  // four steps are enough
  for (int i = 0; i < 4; ++i) q = rotateTowards(q, to, step);
  EXPECT_TRUE(sameRotation(q, to));
  EXPECT_TRUE(sameRotation(rotateTowards(q, to, step), to));
}

TEST(MathRotateTowards, ShortPathForNegatedTarget) {
  const Quat to = angleAxis(90, axis::up);
  const Quat negTo(-to.w, -to.x, -to.y, -to.z);
  EXPECT_TRUE(sameRotation(rotateTowards(kIdentity, negTo, 30), angleAxis(30, axis::up)));
}

TEST(MathRotation, AngleBetweenQuaternions) {
  const Quat q90 = angleAxis(90, axis::up);
  EXPECT_NEAR(angleBetween(kIdentity, q90), 90.0f, 1e-3f);
  EXPECT_NEAR(angleBetween(q90, kIdentity), 90.0f, 1e-3f);
  EXPECT_NEAR(angleBetween(kIdentity, angleAxis(180, axis::right)), 180.0f, 1e-3f);
  // Wraps the short way: 170 and -170 are 20 apart.
  EXPECT_NEAR(angleBetween(angleAxis(170, axis::up), angleAxis(-170, axis::up)), 20.0f, 1e-2f);
  // q and -q are one rotation.
  EXPECT_EQ(angleBetween(q90, Quat(-q90.w, -q90.x, -q90.y, -q90.z)), 0.0f);
  // A quaternion against itself: dot can round past 1, which must not give NaN.
  const Quat q = fromEuler({33, 66, 99});
  EXPECT_EQ(angleBetween(q, q), 0.0f);
}

// ---------------------------------------------------------------- vectors

TEST(MathVector, AngleBetweenDirections) {
  struct Case {
    Vec3 a, b;
    float deg;
  };
  // With this pair the float cosine comes out at 1.0000001, where an unclamped acos is NaN.
  const Vec3 rounding{0.1f, 19 * 0.07f, 0.3f};
  const Case cases[] = {
      {rounding, rounding * 3.0f, 0},
      {axis::right, axis::up, 90},
      {axis::right, -axis::right, 180},
      {axis::right, {1, 1, 0}, 45},
      {{0, 0, 5}, {0, -3, -3}, 135},
      {axis::right, axis::right * 1000.0f, 0},
      {{0.3f, 0.4f, 0.5f}, {0.3f, 0.4f, 0.5f}, 0},
      {{0.3f, 0.4f, 0.5f}, {-0.3f, -0.4f, -0.5f}, 180},
      {Vec3(0), axis::up, 0},
      {axis::up, Vec3(0), 0},
      {{1e-9f, 0, 0}, axis::up, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.a) + " vs " + str(c.b));
    EXPECT_NEAR(angleBetween(c.a, c.b), c.deg, 1e-2f);
  }
}

TEST(MathVector, NormalizeAndClampLength) {
  EXPECT_TRUE(vecNear(normalizedOrZero(Vec3(3, 4, 0)), {0.6f, 0.8f, 0}));
  EXPECT_TRUE(vecNear(normalizedOrZero(Vec3(2e-5f, 0, 0)), axis::right));
  EXPECT_EQ(normalizedOrZero(Vec3(1e-6f, 0, 0)), Vec3(0));
  EXPECT_EQ(normalizedOrZero(Vec3(0)), Vec3(0));
  EXPECT_NEAR(normalizedOrZero(Vec2(3, 4)).x, 0.6f, 1e-6f);
  EXPECT_NEAR(normalizedOrZero(Vec2(3, 4)).y, 0.8f, 1e-6f);
  EXPECT_EQ(normalizedOrZero(Vec2(0, 1e-6f)), Vec2(0));

  EXPECT_EQ(clampLength(Vec2(3, 4), 10), Vec2(3, 4));
  EXPECT_NEAR(length(clampLength(Vec2(3, 4), 1)), 1.0f, 1e-6f);
  EXPECT_NEAR(clampLength(Vec2(3, 4), 1).x, 0.6f, 1e-6f);
  EXPECT_EQ(clampLength(Vec3(0, 2, 0), 5), Vec3(0, 2, 0));
  EXPECT_TRUE(vecNear(clampLength(Vec3(0, 3, 4), 2.5f), {0, 1.5f, 2}));
}

TEST(MathVector, LerpMoveTowardsAndProjection) {
  const Vec3 a{0, 0, 0};
  const Vec3 b{3, 4, 0};
  EXPECT_TRUE(vecNear(lerp(a, b, 0.5f), {1.5f, 2, 0}));
  EXPECT_EQ(lerp(a, b, -1), a);
  EXPECT_EQ(lerp(a, b, 2), b);

  EXPECT_TRUE(vecNear(moveTowards(a, b, 1), {0.6f, 0.8f, 0}));
  EXPECT_EQ(moveTowards(a, b, 5), b);
  EXPECT_EQ(moveTowards(a, b, 50), b);
  EXPECT_EQ(moveTowards(b, b, 1), b);
  EXPECT_TRUE(vecNear(moveTowards(b, a, 2.5f), {1.5f, 2, 0}));

  // The normal need not be unit length.
  EXPECT_TRUE(vecNear(projectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3}));
  EXPECT_TRUE(vecNear(projectOnPlane({1, 1, 0}, {1, 1, 0}), Vec3(0)));
  const Vec3 p = projectOnPlane({1, 2, 3}, Vec3(0));
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));

  // Standard cross product: right x up = forward, up x forward = right.
  EXPECT_EQ(cross(axis::right, axis::up), axis::forward);
  EXPECT_EQ(cross(axis::up, axis::forward), axis::right);
}

// ---------------------------------------------------------------- scalars

TEST(MathScalar, HelpersAsTable) {
  struct Case {
    const char* what;
    float got;
    float want;
  };
  const Case cases[] = {
      {"clamp01(-0.5)", clamp01(-0.5f), 0},
      {"clamp01(1.5)", clamp01(1.5f), 1},
      {"clamp01(0.25)", clamp01(0.25f), 0.25f},
      {"lerp(2,4,0.5)", lerp(2.0f, 4.0f, 0.5f), 3},
      {"lerp(2,4,-1)", lerp(2.0f, 4.0f, -1.0f), 2},
      {"lerp(2,4,2)", lerp(2.0f, 4.0f, 2.0f), 4},
      {"inverseLerp(2,4,3)", inverseLerp(2, 4, 3), 0.5f},
      {"inverseLerp(2,4,5)", inverseLerp(2, 4, 5), 1},
      {"inverseLerp(2,4,1)", inverseLerp(2, 4, 1), 0},
      {"inverseLerp(4,2,2.5)", inverseLerp(4, 2, 2.5f), 0.75f},
      {"inverseLerp(2,2,2)", inverseLerp(2, 2, 2), 0},
      {"moveTowards(0,10,3)", moveTowards(0.0f, 10.0f, 3.0f), 3},
      {"moveTowards(10,0,3)", moveTowards(10.0f, 0.0f, 3.0f), 7},
      {"moveTowards(0,10,20)", moveTowards(0.0f, 10.0f, 20.0f), 10},
      {"moveTowards(5,5,1)", moveTowards(5.0f, 5.0f, 1.0f), 5},
      {"repeat(370,360)", repeat(370, 360), 10},
      {"repeat(-10,360)", repeat(-10, 360), 350},
      {"repeat(720,360)", repeat(720, 360), 0},
      {"repeat(2.5,1)", repeat(2.5f, 1), 0.5f},
      {"repeat(-2.5,1)", repeat(-2.5f, 1), 0.5f},
      {"repeat(-1e-5,360)", repeat(-1e-5f, 360), 0},  // 360 - 1e-5 rounds to 360 in float
      {"pingPong(0,2)", pingPong(0, 2), 0},
      {"pingPong(1,2)", pingPong(1, 2), 1},
      {"pingPong(2.5,2)", pingPong(2.5f, 2), 1.5f},
      {"pingPong(3,2)", pingPong(3, 2), 1},
      {"pingPong(4,2)", pingPong(4, 2), 0},
      {"pingPong(5,2)", pingPong(5, 2), 1},
      {"pingPong(-1,2)", pingPong(-1, 2), 1},
      {"deltaAngle(10,350)", deltaAngle(10, 350), -20},
      {"deltaAngle(350,10)", deltaAngle(350, 10), 20},
      {"deltaAngle(0,180)", deltaAngle(0, 180), 180},
      {"deltaAngle(0,190)", deltaAngle(0, 190), -170},
      {"deltaAngle(0,750)", deltaAngle(0, 750), 30},
      {"deltaAngle(0,-190)", deltaAngle(0, -190), 170},
      {"deltaAngle(-170,170)", deltaAngle(-170, 170), -20},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.got, c.want, 1e-4f) << c.what;
  }
}

TEST(MathScalar, RepeatStaysBelowLength) {
  for (float t : {-1e-8f, -1e-5f, -360.00001f, 359.99999f, 719.99997f, -1e-30f}) {
    const float r = repeat(t, 360);
    EXPECT_GE(r, 0.0f) << t;
    EXPECT_LT(r, 360.0f) << t;
  }
}

TEST(MathScalar, Approximately) {
  struct Case {
    float a, b;
    bool same;
  };
  const Case cases[] = {
      {1, 1, true},
      {1, 1 + 1e-7f, true},
      {1, 1.001f, false},
      {0, 5e-7f, true},      // under the absolute floor of 8 float epsilons
      {0, 2e-6f, false},
      {1e6f, 1e6f + 0.5f, true},  // relative: 1e-6 of a million is 1
      {1e6f, 1e6f + 2, false},
      {-3, 3, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(approximately(c.a, c.b), c.same) << c.a << " vs " << c.b;
    EXPECT_EQ(approximately(c.b, c.a), c.same) << c.b << " vs " << c.a;
  }
}

}  // namespace
}  // namespace hm
