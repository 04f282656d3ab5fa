// Touches routed to UI elements: the top-most raycast target takes a touch, drags
// stay with the pressed element, clicks need the release over it, and events reach
// the nearest object that handles them.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/ui_rect.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// Logs "<object>.<event>" for every pointer event it gets.
struct PointerLog : Component {
  PointerEvent last;
  void onPointerDown(const PointerEvent& e) override { note("down", e); }
  void onDrag(const PointerEvent& e) override { note("drag", e); }
  void onPointerUp(const PointerEvent& e) override { note("up", e); }
  void onPointerClick(const PointerEvent& e) override { note("click", e); }
  void note(const char* what, const PointerEvent& e) {
    last = e;
    log(object().name() + "." + what);
  }
};

// Only clicks, like a button.
struct ClickOnly : Component {
  void onPointerClick(const PointerEvent&) override { log(object().name() + ".click"); }
};

// On a 1280 x 720 screen: a full-screen panel, and over its middle a 200 x 100 button.
struct Screen {
  TestWorld w;
  SceneObject& canvasObject = w.object("Canvas");
  Canvas& canvas = w.add<Canvas>(canvasObject);
  SceneObject& panel = element("Panel", canvasObject, {0, 0}, {1, 1}, {0, 0});
  SceneObject& button = element("Button", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});

  SceneObject& element(const char* name, SceneObject& parent, Vec2 aMin, Vec2 aMax, Vec2 size) {
    SceneObject& o = w.object(name, &parent);
    auto& r = w.add<UiRect>(o);
    r.anchorMin = aMin;
    r.anchorMax = aMax;
    r.sizeDelta = size;
    w.add<Image>(o);
    return o;
  }
  std::vector<std::string> drain() {
    auto lines = w.logLines();
    w.log().clearCaptured();
    return lines;
  }
  using Lines = std::vector<std::string>;
};

TEST(UiPointerTest, TopMostElementTakesTheTouch) {
  Screen s;
  s.w.add<PointerLog>(s.panel);
  auto& log = s.w.add<PointerLog>(s.button);
  s.w.tap(0, {640, 360});
  s.w.step();
  EXPECT_EQ(s.drain(), (Screen::Lines{"Button.down", "Button.up", "Button.click"}));
  EXPECT_EQ(log.last.pointerId, 0);
  EXPECT_EQ(log.last.pressCamera, nullptr);
  s.w.tap(3, {10, 10});
  s.w.step();
  EXPECT_EQ(s.drain(), (Screen::Lines{"Panel.down", "Panel.up", "Panel.click"}));
}

TEST(UiPointerTest, DragStaysWithThePressedElementAndClickNeedsTheReleaseOverIt) {
  Screen s;
  s.w.add<PointerLog>(s.panel);
  auto& log = s.w.add<PointerLog>(s.button);
  s.w.press(1, {640, 360});
  s.w.step();
  s.w.move(1, {10, 10});  // off the button, over the panel
  s.w.step();
  EXPECT_EQ(log.last.position, Vec2(10, 10));
  EXPECT_EQ(log.last.delta, Vec2(-630, -350));
  EXPECT_EQ(log.last.pressPosition, Vec2(640, 360));
  s.w.step();  // holding still: no drag
  s.w.release(1);
  s.w.step();
  EXPECT_EQ(s.drain(), (Screen::Lines{"Button.down", "Button.drag", "Button.up"}));

  // Leaving and coming back before the release still clicks.
  s.w.press(1, {640, 360});
  s.w.step();
  s.w.move(1, {10, 10});
  s.w.step();
  s.w.move(1, {650, 370});
  s.w.step();
  s.w.release(1);
  s.w.step();
  EXPECT_EQ(s.drain(), (Screen::Lines{"Button.down", "Button.drag", "Button.drag", "Button.up", "Button.click"}));

  // A cancelled touch lifts without a click.
  s.w.press(2, {640, 360});
  s.w.step();
  s.w.cancel(2);
  s.w.step();
  EXPECT_EQ(s.drain(), (Screen::Lines{"Button.down", "Button.up"}));
}

TEST(UiPointerTest, AFingerOverNothingReachesNobody) {
  Screen s;
  s.panel.setActive(false);
  s.w.add<PointerLog>(s.button);
  UiModule& ui = UiModule::of(s.w.engine());
  s.w.press(0, {10, 10});
  s.w.step();
  EXPECT_FALSE(ui.isPointerOverUi(0));
  s.w.move(0, {640, 360});  // sliding onto the button does not press it
  s.w.step();
  s.w.release(0);
  s.w.step();
  EXPECT_TRUE(s.drain().empty());

  // Over the button: the UI has the finger until it lifts, even off the button.
  s.w.press(0, {640, 360});
  s.w.step();
  EXPECT_TRUE(ui.isPointerOverUi(0));
  EXPECT_FALSE(ui.isPointerOverUi(1));
  s.w.move(0, {10, 10});
  s.w.step();
  EXPECT_TRUE(ui.isPointerOverUi(0));
  s.w.release(0);
  s.w.step();
  EXPECT_TRUE(ui.isPointerOverUi(0));  // the frame it lifts
  s.w.step();
  EXPECT_FALSE(ui.isPointerOverUi());
}

TEST(UiPointerTest, EventsBubbleToTheNearestHandler) {
  Screen s;
  s.w.add<ClickOnly>(s.panel);
  s.w.add<PointerLog>(s.button);
  // An icon on the button takes the touch; the button handles it.
  SceneObject& icon = s.element("Icon", s.button, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20});
  s.w.tap(0, {640, 360});
  s.w.step();
  EXPECT_EQ(s.drain(), (Screen::Lines{"Button.down", "Button.up", "Button.click"}));
  // Once the icon handles clicks itself, the press, drag and lift still go to the
  // button, but the lift is over another click handler than the pressed one: no click.
  s.w.add<ClickOnly>(icon);
  s.w.press(0, {640, 360});
  s.w.step();
  s.w.move(0, {641, 360});
  s.w.step();
  s.w.release(0);
  s.w.step();
  EXPECT_EQ(s.drain(), (Screen::Lines{"Button.down", "Button.drag", "Button.up"}));
}

TEST(UiPointerTest, WhatDoesNotTakeTouches) {
  Screen s;
  s.w.add<PointerLog>(s.panel);
  s.w.add<PointerLog>(s.button);
  SceneObject& label = s.w.object("Label", &s.canvasObject);  // over everything
  s.w.add<UiRect>(label).sizeDelta = {1000, 1000};
  s.w.add<Text>(label).text = "Hollow";
  const struct {
    const char* what;
    std::function<void(bool)> set;
  } cases[] = {
      {"raycastTarget off", [&](bool on) { s.button.getComponent<Image>()->raycastTarget = !on; }},
      {"image disabled", [&](bool on) { s.button.getComponent<Image>()->setEnabled(!on); }},
      {"object inactive", [&](bool on) { s.button.setActive(!on); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(true);
    s.w.tap(0, {640, 360});
    s.w.step();
    EXPECT_EQ(s.drain(), (Screen::Lines{"Panel.down", "Panel.up", "Panel.click"}));
    c.set(false);
  }
  s.canvas.setEnabled(false);
  s.w.tap(0, {640, 360});
  s.w.step();
  EXPECT_TRUE(s.drain().empty());
}

TEST(UiPointerTest, HigherSortingOrderIsOnTop) {
  Screen s;
  s.w.add<PointerLog>(s.button);
  SceneObject& overlayObject = s.w.object("Overlay");
  auto& overlay = s.w.add<Canvas>(overlayObject);
  SceneObject& veil = s.element("Veil", overlayObject, {0, 0}, {1, 1}, {0, 0});
  s.w.add<PointerLog>(veil);
  s.w.tap(0, {640, 360});
  s.w.step();
  EXPECT_EQ(s.drain(), (Screen::Lines{"Veil.down", "Veil.up", "Veil.click"}));  // later, equal order
  overlay.sortingOrder = -1;
  s.w.tap(0, {640, 360});
  s.w.step();
  EXPECT_EQ(s.drain(), (Screen::Lines{"Button.down", "Button.up", "Button.click"}));
  std::vector<Canvas*> order = UiModule::of(s.w.engine()).canvases();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], &overlay);  // back to front
}

TEST(UiPointerTest, WorldSpaceCanvasTakesTouchesThroughItsCamera) {
  TestWorld w;
  auto& cam = w.add<Camera>(w.object("Main Camera"));
  SceneObject& sign = w.object("Sign");
  sign.setPosition({2, 0, 10});
  sign.setLocalScale({0.01f, 0.01f, 0.01f});
  w.add<Canvas>(sign).renderMode = CanvasRenderMode::WorldSpace;
  w.add<UiRect>(sign).sizeDelta = {200, 100};
  SceneObject& button = w.object("Knock", &sign);
  w.add<UiRect>(button).sizeDelta = {50, 50};
  w.add<Image>(button);
  auto& log = w.add<PointerLog>(button);
  const Vec3 centre = cam.worldToScreenPoint({2, 0, 10});
  w.tap(0, {centre.x, centre.y});
  w.step();
  EXPECT_EQ(w.logLines(), (std::vector<std::string>{"Knock.down", "Knock.up", "Knock.click"}));
  EXPECT_EQ(log.last.pressCamera, &cam);
  w.log().clearCaptured();
  const Vec3 beside = cam.worldToScreenPoint({2.5f, 0, 10});  // on the sign, off the button
  w.tap(0, {beside.x, beside.y});
  w.step();
  EXPECT_TRUE(w.logLines().empty());
}

}  // namespace
}  // namespace hm
