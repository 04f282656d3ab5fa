// Which lights a drawn object gets: directional ones always, point and spot lights
// only when their range reaches its box, the strongest first, at most eight.
#include <gtest/gtest.h>

#include <vector>
#include "platform/desktop/light_selection.h"
#include "platform/render/light.h"
#include "support/harness.h"

namespace hm::desktop {
namespace {

SceneLight point(Vec3 p, float range, float brightness = 1) {
  SceneLight l;
  l.type = 1;
  l.position = p;
  l.range = range;
  l.color = {brightness, brightness, brightness};
  return l;
}

TEST(LightSelectionTest, RangeDecidesAndTheStrongestComeFirst) {
  const Vec3 lo{-1, 0, -1}, hi{1, 2, 1};
  SceneLight sun;
  sun.type = 0;
  const std::vector<SceneLight> lights = {
      point({0, 1, 5}, 3),          // 4 m from the box: out of reach
      point({0, 1, 3}, 3),          // 2 m of 3: weak
      sun,
      point({0, 1, 0}, 2),          // inside the box
      point({1.5f, 1, 0}, 1, 0.1f), // dim but reaching
  };
  int out[kMaxLightsPerDraw];
  const int n = selectLights(lights.data(), lights.size(), lo, hi, out, kMaxLightsPerDraw);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(out[0], 2) << "directional first";
  EXPECT_EQ(out[1], 3);
  EXPECT_EQ(out[2], 1);
  EXPECT_EQ(out[3], 4);
}

TEST(LightSelectionTest, AtMostTheLimitAndTheNearestWin) {
  std::vector<SceneLight> lights;
  for (int i = 0; i < 12; ++i) lights.push_back(point({0, 0, 0.5f + static_cast<float>(11 - i)}, 20));
  int out[kMaxLightsPerDraw];
  const int n = selectLights(lights.data(), lights.size(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, out,
                             kMaxLightsPerDraw);
  ASSERT_EQ(n, kMaxLightsPerDraw);
  for (int k = 0; k < n; ++k) EXPECT_EQ(out[k], 11 - k) << "nearest first";
}

TEST(LightSelectionTest, SpotConeHasASoftEdgeInsideItsAngle) {
  test::TestWorld w;
  SceneObject& o = w.object("Flashlight");
  o.setEulerAngles({0, 90, 0});
  Light& l = w.add<Light>(o);
  l.lightType = LightType::Spot;
  l.spotAngle = 40;
  l.intensity = 2;
  const SceneLight s = toSceneLight(l);
  EXPECT_EQ(s.type, 2);
  EXPECT_NEAR(s.cosOuter, std::cos(20 * kDeg2Rad), 1e-5f);
  EXPECT_GT(s.cosInner, s.cosOuter + 0.01f) << "a band between full light and none";
  EXPECT_NEAR(s.direction.x, 1, 1e-5f) << "shines along the object's forward";
  EXPECT_NEAR(s.color.x, 2, 1e-5f);
}

}  // namespace
}  // namespace hm::desktop
