// Cameras: screen-point rays from the near plane, the point conversions both ways,
// the matrices the renderer uses, and which camera is the main one.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/mat4x4.hpp>
#include "platform/render/camera.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Screen 1280 x 720 (the engine default), camera at (1, 2, 3) turned 90 degrees
// about Y, so it looks along +X and its right is -Z.
struct CameraFixture : ::testing::Test {
  TestWorld w;
  SceneObject& o = w.object("Cam");
  Camera& cam = w.add<Camera>(o);
  CameraFixture() {
    o.setPosition({1, 2, 3});
    o.setEulerAngles({0, 90, 0});
  }
};

TEST_F(CameraFixture, CentreRayStartsOnTheNearPlaneStraightAhead) {
  const Ray r = cam.screenPointToRay({640, 360});
  expectNear(r.origin, Vec3(1, 2, 3) + Vec3(1, 0, 0) * 0.3f);
  expectNear(r.direction, {1, 0, 0});
}

TEST_F(CameraFixture, CornerRayMatchesHandComputedValues) {
  // Bottom-left pixel: on the near plane (0.3 ahead) at half height 0.3 tan 30 =
  // 0.173205 down and half width 0.173205 * 16/9 = 0.307920 to the left (+Z here).
  const Ray r = cam.screenPointToRay({0, 0});
  expectNear(r.origin, {1 + 0.3f, 2 - 0.173205f, 3 + 0.307920f});
  const float len = std::sqrt(0.3f * 0.3f + 0.173205f * 0.173205f + 0.307920f * 0.307920f);
  expectNear(r.direction, Vec3(0.3f, -0.173205f, 0.307920f) / len);
  EXPECT_NEAR(length(r.direction), 1.0f, 1e-5f);
}

TEST_F(CameraFixture, PointConversionsRoundTrip) {
  const Vec3 world{7, 3.5f, 1};
  const Vec3 s = cam.worldToScreenPoint(world);
  EXPECT_NEAR(s.z, 6, 1e-4f);  // depth along forward (+X)
  expectNear(cam.screenToWorldPoint(s), world, 1e-3f);
  const Vec3 v = cam.worldToViewportPoint(world);
  EXPECT_NEAR(v.x * 1280, s.x, 1e-2f);
  EXPECT_NEAR(v.y * 720, s.y, 1e-2f);
  EXPECT_LT(cam.worldToViewportPoint({-5, 2, 3}).z, 0);  // behind
  // The ray under a projected point passes through it.
  const Ray r = cam.screenPointToRay({s.x, s.y});
  expectNear(normalizedOrZero(world - r.origin), r.direction, 1e-4f);
}

TEST_F(CameraFixture, ViewportRectNarrowsThePixelRectangle) {
  cam.viewportRect = {0.5f, 0, 0.5f, 1};  // right half
  EXPECT_EQ(cam.pixelRect(), (Rect{640, 0, 640, 720}));
  EXPECT_NEAR(cam.aspect(), 640.0f / 720.0f, 1e-6f);
  expectNear(cam.screenPointToRay({960, 360}).direction, {1, 0, 0});
}

TEST_F(CameraFixture, MatricesAgreeWithTheViewportMapping) {
  const Vec3 world{9, 0.5f, 4};
  const glm::vec4 clip = cam.projectionMatrix() * cam.viewMatrix() * glm::vec4(world, 1);
  const Vec3 ndc = Vec3(clip) / clip.w;
  const Vec3 v = cam.worldToViewportPoint(world);
  EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f);
  EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f);
  EXPECT_NEAR(clip.w, v.z, 1e-4f);
  // Depth: the near plane maps to -1, the far plane to +1.
  auto ndcZ = [&](float depth) {
    glm::vec4 c = cam.projectionMatrix() * cam.viewMatrix() * glm::vec4(Vec3(1 + depth, 2, 3), 1);
    return c.z / c.w;
  };
  EXPECT_NEAR(ndcZ(0.3f), -1, 1e-4f);
  EXPECT_NEAR(ndcZ(1000), 1, 1e-3f);
}

TEST(CameraMainTest, NamedMainCameraFirstThenFirstEnabled) {
  TestWorld w;
  EXPECT_EQ(Camera::main(w.engine()), nullptr);
  auto& a = w.add<Camera>(w.object("A"));
  auto& mainObject = w.object("Main Camera");
  auto& named = w.add<Camera>(mainObject);
  EXPECT_EQ(Camera::main(w.engine()), &named);
  named.setEnabled(false);
  EXPECT_EQ(Camera::main(w.engine()), &a);
  named.setEnabled(true);
  mainObject.setActive(false);
  EXPECT_EQ(Camera::main(w.engine()), &a);
  a.setEnabled(false);
  EXPECT_EQ(Camera::main(w.engine()), nullptr);
}

TEST(CameraSceneTest, FieldsLoadFromTheSceneAndCamerasSortByDepth) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("Cams", R"({"objects": [
    {"name": "Main Camera", "components": [{"type": "Camera", "fieldOfView": 50, "depth": 1,
      "clearFlags": "depthOnly", "clearColor": "#102030", "viewportRect": [0, 0, 1, 0.5]}]},
    {"name": "Back", "components": [{"type": "Camera", "depth": -1}]}]})"));
  Camera* main = Camera::main(w.engine());
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->fieldOfView, 50);
  EXPECT_EQ(main->clearFlags, CameraClear::DepthOnly);
  EXPECT_EQ(main->pixelRect(), (Rect{0, 0, 1280, 360}));
  auto all = Camera::allCameras(w.engine());
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->object().name(), "Back");
}

}  // namespace
}  // namespace hm
