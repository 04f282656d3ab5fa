// UI layout: canvas scaling, anchors and pivots in portrait and landscape, and
// screen points turned into points of a rectangle.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// Pins canvas layout to worked numbers. The tests build canvases and rectangles in a test world,
// set a screen size, and compare the computed scale, pixel rectangles and local points with values
// worked out by hand. Layout is read right after the settings change, without stepping the world,
// so scale and rectangles must follow the current fields and screen size. Positions grow
// rightwards and upwards from the bottom-left corner.
void expectRect(Rect r, Rect want) {
  EXPECT_NEAR(r.x, want.x, 0.01f);
  EXPECT_NEAR(r.y, want.y, 0.01f);
  EXPECT_NEAR(r.width, want.width, 0.01f);
  EXPECT_NEAR(r.height, want.height, 0.01f);
}

// Where the two anchors coincide on an axis, size is the element's extent there; where they
// differ, it is added to the span between them, so a negative value leaves a margin.
UiRect& uiRect(TestWorld& w, SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
  auto& r = w.add<UiRect>(o);
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.pivot = pivot;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return r;
}

// A phone layout made for 1080 x 1920 that keeps all of it on screen.
struct PhoneLayout {
  // Members initialise in declaration order: the world must come before everything made from it,
  // and button before badge, which is parented to it.
  TestWorld w;
  SceneObject& root = w.object("Canvas");
  Canvas& canvas = w.add<Canvas>(root);
  UiRect& button = uiRect(w, w.object("Play", &root), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  UiRect& stick = uiRect(w, w.object("Stick", &root), {0, 0}, {0, 0}, {0, 0}, {60, 60}, {300, 300});
  // Stretches along the top edge. In portrait the width is 1080 - 40 = 1040, leaving 20 each side;
  // the top pivot sits at 1920 - 20 = 1900, so the bottom edge is at 1800.
  UiRect& bar = uiRect(w, w.object("Bar", &root), {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 100});
  // Anchored to the button, not the canvas: the button's top-right corner in portrait is (740,
  // 1060), so a 50-unit badge starts at (690, 1010).
  UiRect& badge = uiRect(w, w.object("Badge", &button.object()), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  PhoneLayout() {
    canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1080, 1920};
    canvas.screenMatchMode = ScreenMatchMode::Expand;
  }
};

TEST(UiLayoutTest, AnchorsAndPivotsInPortraitAndLandscape) {
  const struct {
    int width, height;
    float scale;
    Rect button, stick, bar, badge;  // screen pixels
  } cases[] = {
      {1080, 1920, 1, {340, 860, 400, 200}, {60, 60, 300, 300}, {20, 1800, 1040, 100}, {690, 1010, 50, 50}},
      // Landscape: the 1920-unit height fits 1080 pixels, so one unit is 0.5625 px and
      // the canvas is 3413.3 units wide.
      {1920, 1080, 0.5625f, {847.5f, 483.75f, 225, 112.5f}, {33.75f, 33.75f, 168.75f, 168.75f},
       {11.25f, 1012.5f, 1897.5f, 56.25f}, {1044.375f, 568.125f, 28.125f, 28.125f}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.width);
    PhoneLayout l;
    l.w.engine().input().setScreenSize(c.width, c.height);
    EXPECT_NEAR(l.canvas.scale(), c.scale, 1e-5f);
    expectRect(l.button.screenRect(), c.button);
    expectRect(l.stick.screenRect(), c.stick);
    expectRect(l.bar.screenRect(), c.bar);
    expectRect(l.badge.screenRect(), c.badge);
    EXPECT_EQ(l.badge.canvas(), &l.canvas);
  }
}

TEST(UiLayoutTest, ScaleModes) {
  const struct {
    // On a 1920 x 1080 screen the width ratio is 1920 / 1080 and the height ratio 0.5625. Expand
    // takes the smaller, Shrink the larger, and matching blends from width at 0 to height at 1.
    CanvasScaleMode mode;
    ScreenMatchMode match;
    float matchWidthOrHeight, scaleFactor, want;
  } cases[] = {
      {CanvasScaleMode::ConstantPixelSize, ScreenMatchMode::Expand, 0, 2, 2},
      {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 1, 0.5625f},
      {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, 1, 1920.0f / 1080},
      {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1, 1920.0f / 1080},
      {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, 1, 0.5625f},
      {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1, 1},  // log-space halfway
  };
  TestWorld w;
  w.engine().input().setScreenSize(1920, 1080);
  auto& canvas = w.add<Canvas>(w.object("Canvas"));
  // One canvas serves all rows, so each row sets all four fields to keep the previous row's values
  // from leaking in.
  for (auto& c : cases) {
    canvas.scaleMode = c.mode;
    canvas.screenMatchMode = c.match;
    canvas.matchWidthOrHeight = c.matchWidthOrHeight;
    canvas.scaleFactor = c.scaleFactor;
    EXPECT_NEAR(canvas.scale(), c.want, 1e-4f) << static_cast<int>(c.match) << " " << c.matchWidthOrHeight;
  }
}

TEST(UiLayoutTest, ScreenPointToLocalPointOnAScaledScreenCanvas) {
  PhoneLayout l;
  l.w.engine().input().setScreenSize(1920, 1080);
  Vec2 local;
  ASSERT_TRUE(screenPointToLocalPointInRectangle(l.button, {960, 540}, nullptr, local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  // 56.25 px right and 112.5 px down is 100 and -200 canvas units from the pivot.
  ASSERT_TRUE(screenPointToLocalPointInRectangle(l.button, {1016.25f, 427.5f}, nullptr, local));
  EXPECT_NEAR(local.x, 100, 1e-2f);
  EXPECT_NEAR(local.y, -200, 1e-2f);
  // Relative to a corner pivot.
  ASSERT_TRUE(screenPointToLocalPointInRectangle(l.stick, {33.75f, 33.75f}, nullptr, local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
}

TEST(UiLayoutTest, WorldSpaceCanvasPointsAndMisses) {
  TestWorld w;
  auto& cam = w.add<Camera>(w.object("Main Camera"));
  auto& sign = w.object("Sign");
  sign.setPosition({0, 0, 10});
  sign.setLocalScale({0.01f, 0.01f, 0.01f});  // 200 x 100 units = 2 m x 1 m
  auto& canvas = w.add<Canvas>(sign);
  canvas.renderMode = CanvasRenderMode::WorldSpace;
  auto& rect = uiRect(w, sign, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  Vec2 local;
  const Vec3 s = cam.worldToScreenPoint({0.5f, 0.25f, 10});
  // At scale 0.01, the world point 0.5 right and 0.25 up from the sign's centre is 50 and 25
  // canvas units.
  ASSERT_TRUE(screenPointToLocalPointInRectangle(rect, {s.x, s.y}, nullptr, local));
  EXPECT_NEAR(local.x, 50, 0.05f);
  EXPECT_NEAR(local.y, 25, 0.05f);
  expectRect(rect.screenRect(), Rect::fromMinMax(Vec2(cam.worldToScreenPoint({-1, -0.5f, 10})),
                                                 Vec2(cam.worldToScreenPoint({1, 0.5f, 10}))));

  sign.setEulerAngles({0, 90, 0});  // edge on: the centre ray runs along the plane
  EXPECT_FALSE(screenPointToLocalPointInRectangle(rect, {640, 360}, &cam, local));
  // Facing the camera plane again, so the next miss can come only from the position.
  sign.setEulerAngles({0, 0, 0});
  sign.setPosition({0, 0, -10});  // behind the camera
  EXPECT_FALSE(screenPointToLocalPointInRectangle(rect, {640, 360}, &cam, local));
}

}  // namespace
}  // namespace hm
