/*
 * Checks a seeded random generator in three ways: exact outputs for fixed seeds, the limits of its
 * integer and float ranges, and how evenly draws are spread. Each test builds its own generator
 * from a constant seed, so a given implementation passes or fails the same way on every run,
 * statistical checks included. Integer ranges leave out the upper end, while float ranges may
 * return either end.
 */
#include "platform/base/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace hm {
namespace {

constexpr int kDraws = 20000;

TEST(RandomTest, KnownSequencesPerSeed) {
  // The same draws on every machine: pinned first outputs of xoshiro256** seeded
  // through splitmix64.
  const struct {
    std::uint64_t seed;
    std::uint32_t first[4];
  } cases[] = {
      {0, {0x99ec5f36u, 0xbf6e1f78u, 0x1a5f849du, 0x6aa594f1u}},
      {1, {0xb3f2af6du, 0x853b5596u, 0x92f89756u, 0x642e1c7bu}},
      {12345, {0xbe6a3637u, 0x214aaa06u, 0xf69d16deu, 0x0c60048cu}},
  };
  for (const auto& c : cases) {
    // Seed 0 matters because xoshiro would give only zeros from an all-zero state; splitmix64
    // spreads the seed so that this does not happen.
    Random r(c.seed);
    EXPECT_EQ(r.seed(), c.seed);
    for (std::uint32_t expected : c.first) EXPECT_EQ(r.nextU32(), expected) << "seed " << c.seed;
  }
}

TEST(RandomTest, ReseedingRepeatsTheSequence) {
  Random r(99);
  std::vector<float> first;
  for (int i = 0; i < 50; ++i) first.push_back(r.range(-10.0f, 10.0f));
  r.setSeed(99);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(r.range(-10.0f, 10.0f), first[i]);
  Random other(100);
  int same = 0;
  for (int i = 0; i < 50; ++i) same += other.range(-10.0f, 10.0f) == first[i];
  // Different seeds may still agree on a float by chance, so up to two matches in 50 are allowed.
  EXPECT_LT(same, 3);
}

TEST(RandomTest, IntRangeExcludesUpperBound) {
  const struct {
    int a, b;
  } cases[] = {{0, 10}, {-3, 3}, {0, 1}, {7, 9}, {INT_MIN, INT_MIN + 4}, {INT_MAX - 3, INT_MAX}};
  Random r(5);
  for (const auto& c : cases) {
    // Starting the two limits the wrong way round lets the first draw set both.
    int lo = INT_MAX, hi = INT_MIN;
    for (int i = 0; i < 2000; ++i) {
      const int v = r.range(c.a, c.b);
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    // The widest case has 10 values, so 2000 draws practically cannot miss either end. For 7..9
    // the draws must show exactly 7 and 8.
    EXPECT_EQ(lo, c.a) << c.a << ".." << c.b;
    EXPECT_EQ(hi, c.b - 1) << c.a << ".." << c.b;
  }
}

TEST(RandomTest, IntRangeEdgeCases) {
  Random r(3);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 2), 5);
  // The widest range must neither overflow nor reach the excluded end.
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    // The width is 4294967295, more than an int can hold, so a plain b - a would overflow.
    const int v = r.range(INT_MIN, INT_MAX);
    EXPECT_NE(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, IntRangeIsEven) {
  Random r(11);
  int counts[3] = {};
  for (int i = 0; i < kDraws * 3; ++i) ++counts[r.range(0, 3)];
  // 60000 draws over three values should give about 20000 each; the tolerance is 1000.
  for (int c : counts) EXPECT_NEAR(c, kDraws, kDraws * 0.05);
}

TEST(RandomTest, FloatRangesStayInsideBothEnds) {
  // {5, 2} shows that float ends may come in either order, unlike the integer form.
  const struct {
    float a, b;
  } cases[] = {{0, 1}, {2, 5}, {5, 2}, {-1, 1}, {0.1f, 0.3f}, {-7.5f, -7.25f}};
  Random r(21);
  for (const auto& c : cases) {
    const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    float seenLo = hi, seenHi = lo;
    double sum = 0;
    for (int i = 0; i < kDraws; ++i) {
      const float v = r.range(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seenLo = std::min(seenLo, v);
      seenHi = std::max(seenHi, v);
      sum += v;
    }
    const float width = hi - lo;
    // For 2..5 the width is 3, so the draws must come within 0.03 of each end and average 3.5,
    // give or take 0.06.
    EXPECT_LT(seenLo - lo, width * 0.01f) << c.a << ".." << c.b;
    EXPECT_LT(hi - seenHi, width * 0.01f) << c.a << ".." << c.b;
    EXPECT_NEAR(sum / kDraws, (lo + hi) / 2.0, width * 0.02);
  }
  EXPECT_EQ(r.range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, ValueCoversZeroToOne) {
  Random r(8);
  float lo = 1, hi = 0;
  for (int i = 0; i < kDraws; ++i) {
    const float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // About 20 of the 20000 draws should fall below 0.001, and as many above 0.999.
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
}

// Share of draws that fall inside a region, to tell uniform sampling from sampling
// that bunches towards the centre or the poles.
TEST(RandomTest, SphereAndCircleAreUniform) {
  Random r(42);
  int cap = 0, innerBall = 0, innerDisc = 0;
  Vec3 sphereSum(0), ballSum(0);
  for (int i = 0; i < kDraws; ++i) {
    const Vec3 s = r.onUnitSphere();
    ASSERT_NEAR(glm::length(s), 1.0f, 1e-5f);
    sphereSum += s;
    cap += s.z > 0.5f;  // a cap above z = 0.5 holds a quarter of the surface

    const Vec3 b = r.insideUnitSphere();
    ASSERT_LE(glm::length(b), 1.0f + 1e-6f);
    ballSum += b;
    // Volume grows with the cube of the radius: 0.5 cubed is 0.125. A radius drawn evenly would
    // put about half the points here.
    innerBall += glm::length(b) < 0.5f;  // an eighth of the volume

    const Vec2 c = r.insideUnitCircle();
    ASSERT_LE(glm::length(c), 1.0f + 1e-6f);
    innerDisc += glm::length(c) < 0.5f;  // a quarter of the area
  }
  for (int k = 0; k < 3; ++k) {
    // Opposite directions should cancel out. Points from only one half of the sphere's surface
    // would average 0.5 on that axis.
    EXPECT_NEAR(sphereSum[k] / kDraws, 0.0, 0.03);
    EXPECT_NEAR(ballSum[k] / kDraws, 0.0, 0.03);
  }
  // The standard error for a share of 0.25 over 20000 draws is about 0.003, so 0.015 leaves
  // roughly five times that.
  EXPECT_NEAR(cap / double(kDraws), 0.25, 0.015);
  EXPECT_NEAR(innerBall / double(kDraws), 0.125, 0.015);
  EXPECT_NEAR(innerDisc / double(kDraws), 0.25, 0.015);
}

}  // namespace
}  // namespace hm
