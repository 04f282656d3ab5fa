// Lights from scene files, and the scene's ambient light.
#include <gtest/gtest.h>

#include "platform/render/light.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// The scene gives each colour as three numbers, while the expected values carry alpha 1, so a
// colour without alpha loads as opaque.
TEST(LightTest, SceneSetsLightFieldsAndAmbient) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("Lit", R"({"ambient": [0.02, 0.02, 0.03], "objects": [
    {"name": "Torch", "components": [{"type": "Light", "lightType": "spot", "color": [1, 0.9, 0.7],
      "intensity": 2, "range": 15, "spotAngle": 40}]}]})"));
  Light* l = w.engine().find("Torch")->getComponent<Light>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->lightType, LightType::Spot);
  EXPECT_EQ(l->color, (Color{1, 0.9f, 0.7f, 1}));
  EXPECT_EQ(l->intensity, 2);
  EXPECT_EQ(l->spotAngle, 40);
  EXPECT_EQ(RenderSettings::of(w.engine()).ambientLight(), (Color{0.02f, 0.02f, 0.03f, 1}));
}

TEST(LightTest, AmbientChangesAtRunTimeAndResetsWithTheNextScene) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("Dark", R"({"ambient": "#0a0a0a", "objects": []})"));
  // This reference is taken once and read again after the second load, so the settings object has
  // to outlive a scene change. Neither #0a0a0a nor the black set below may survive into "Plain",
  // which names no ambient.
  RenderSettings& rs = RenderSettings::of(w.engine());
  rs.setAmbientLight({0, 0, 0, 1});  // a scare
  EXPECT_EQ(rs.ambientLight(), (Color{0, 0, 0, 1}));
  ASSERT_TRUE(w.loadScene("Plain", R"({"objects": []})"));
  EXPECT_EQ(rs.ambientLight(), RenderSettings::kDefaultAmbient);
}

TEST(LightTest, BadAmbientIsOneErrorAndTheSceneStillLoads) {
  TestWorld w;
  // One bad element rejects the whole array: the valid 0.1 is not kept, and the ambient ends up as
  // the default.
  ASSERT_TRUE(w.loadScene("Bad", R"({"ambient": [0.1, "x"], "objects": [{"name": "A"}]})"));
  EXPECT_NE(w.engine().find("A"), nullptr);
  EXPECT_EQ(RenderSettings::of(w.engine()).ambientLight(), RenderSettings::kDefaultAmbient);
  ASSERT_EQ(w.logLines().size(), 1u);
  EXPECT_NE(w.logLines()[0].find("ambient"), std::string::npos) << w.logLines()[0];
}

}  // namespace
}  // namespace hm
