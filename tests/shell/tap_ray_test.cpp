// The tap ray and the on-screen controls: which touches reach the world behind the
// HUD. A wall fills the view, so every touch that reaches the world hits it.
#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/joystick.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/ui_rect.h"
#include "player/new_joystick.h"
#include "shell/tap_ray.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// Logs every tap of the ray that reaches the wall.
struct WallTaps : Component {
  int taps = 0;
  void update() override {
    castTaps(*this, kTapLength, LayerMask::everything(), [this](SceneObject&) { ++taps; });
  }
};
HM_COMPONENT(WallTaps);

struct Clicks : Component {
  int clicks = 0;
  void pressed() { ++clicks; }
  static void describe(Describe<Clicks>& d) { d.op("pressed", &Clicks::pressed); }
};
HM_COMPONENT(Clicks);

// A 1280 x 720 screen: the movement stick at the lower left (100..300), a pause
// button at the upper left (20..120, 620..700), a caption (no touches) at
// (400..600, 600..700), the look pad over the right half, and a panel over all that
// is hidden until a case shows it.
struct Hud {
  TestWorld w;
  SceneObject& cam = w.object("Main Camera");
  SceneObject& wall = w.object("Wall");
  SceneObject& canvas = w.object("Canvas");
  SceneObject& stick = w.object("MoveStick", &canvas);
  SceneObject& knob = w.object("MoveKnob", &stick);
  SceneObject& button = w.object("Pause", &canvas);
  SceneObject& caption = w.object("Caption", &canvas);
  SceneObject& look = w.object("LookStick", &canvas);
  SceneObject& panel = w.object("Panel", &canvas);
  WallTaps* wallTaps = nullptr;
  Clicks* clicks = nullptr;

  static UiRect& box(SceneObject& o, Vec2 centre, Vec2 size) {
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.anchoredPosition = centre;
    r.sizeDelta = size;
    return r;
  }
  static UiRect& fill(SceneObject& o, Vec2 anchorMin) {
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = anchorMin;
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    return r;
  }

  Hud() {
    cam.addComponent<Camera>().nearClipPlane = 0.1f;
    wall.setPosition({0, 0, 2});
    wall.addComponent<BoxCollider>().size = {40, 40, 0.2f};
    wallTaps = &wall.addComponent<WallTaps>();
    clicks = &button.addComponent<Clicks>();

    canvas.addComponent<Canvas>();
    canvas.addComponent<UiRect>();
    box(stick, {200, 200}, {200, 200});
    stick.addComponent<Image>();
    box(knob, {0, 0}, {80, 80});
    knob.addComponent<Image>().raycastTarget = false;
    stick.addComponent<NewJoystickScript>().offset = 2;
    box(button, {70, 660}, {100, 80});
    button.addComponent<Image>();
    auto& b = button.addComponent<Button>();
    b.onClickTargets = {&button};
    b.onClickOperations = {"pressed"};
    box(caption, {500, 650}, {200, 100});
    caption.addComponent<Text>().text = "KEYS 0";
    fill(look, {0.5f, 0});
    look.addComponent<Image>().color = {1, 1, 1, 0};
    auto& pad = look.addComponent<OnScreenJoystick>();
    pad.kind = JoystickKind::Pad;
    pad.sensitivity = 0.04f;
    fill(panel, {0, 0});
    panel.addComponent<Image>().color = {0, 0, 0, 0.8f};
    panel.setActive(false);
    w.step();
    PhysicsWorld::of(w.engine()).syncTransforms();
  }
};

enum class Gesture {
  Tap,     // down one frame, up the next
  Jitter,  // down, a few pixels of tremble, up within a quarter of a second
  Swipe,   // down, 100 px to the right over a third of a second, up
  Hold,    // down for a second without moving, up
};

int wallTapsFrom(Hud& h, Vec2 at, Gesture g) {
  h.w.press(0, at);
  h.w.step();
  switch (g) {
    case Gesture::Tap: break;
    case Gesture::Jitter:
      for (Vec2 d : {Vec2(3, 0), Vec2(3, 4), Vec2(-2, 2)}) {
        h.w.move(0, at + d);
        h.w.step(4);
      }
      break;
    case Gesture::Swipe:
      for (int i = 1; i <= 20; ++i) {
        h.w.move(0, at + Vec2(5.0f * i, 0));
        h.w.step();
      }
      break;
    case Gesture::Hold: h.w.step(60); break;
  }
  h.w.release(0);
  h.w.step();
  h.w.step();
  return h.wallTaps->taps;
}

TEST(TapRayTest, TouchesOnControlsThatTakeThemDoNotReachTheWorld) {
  struct Case {
    const char* what;
    Vec2 at;
    Gesture gesture;
    bool panelShown;
    int wallTaps;
  };
  const Case cases[] = {
      {"open screen", {450, 400}, Gesture::Tap, false, 1},
      {"caption that takes no touches", {500, 650}, Gesture::Tap, false, 1},
      {"movement stick", {200, 200}, Gesture::Tap, false, 0},
      {"movement stick, thumb left on it", {230, 260}, Gesture::Hold, false, 0},
      {"pause button", {70, 660}, Gesture::Tap, false, 0},
      {"look pad, a tap", {900, 400}, Gesture::Tap, false, 1},
      {"look pad, a trembling tap", {900, 400}, Gesture::Jitter, false, 1},
      {"look pad, a swipe", {900, 400}, Gesture::Swipe, false, 0},
      {"look pad, a long hold", {900, 400}, Gesture::Hold, false, 0},
      {"panel over the open screen", {450, 400}, Gesture::Tap, true, 0},
      {"panel over the look pad", {900, 400}, Gesture::Tap, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hud h;
    h.panel.setActive(c.panelShown);
    EXPECT_EQ(wallTapsFrom(h, c.at, c.gesture), c.wallTaps);
  }
}

TEST(TapRayTest, ControlsStillWorkAndTheWorldTapComesOnceInTouchOrder) {
  Hud h;
  // The button is clicked and the stick driven, but the wall behind them sees nothing.
  wallTapsFrom(h, {70, 660}, Gesture::Tap);
  EXPECT_EQ(h.clicks->clicks, 1);
  h.w.press(1, {200, 200});
  h.w.step();
  h.w.move(1, {200, 300});
  h.w.step();
  EXPECT_NEAR(h.stick.getComponent<NewJoystickScript>()->inputDir.y, 0.5f, 1e-5);
  EXPECT_EQ(h.wallTaps->taps, 0);

  // Two fingers down in one frame, one on the open screen and one on the look pad:
  // the first taps at once, the second when it lifts.
  UiModule& ui = UiModule::of(h.w.engine());
  h.w.press(2, {450, 400});
  h.w.press(3, {900, 400});
  h.w.step();
  ASSERT_EQ(ui.worldTaps().size(), 1u);
  EXPECT_EQ(ui.worldTaps()[0].fingerId, 2);
  EXPECT_EQ(h.wallTaps->taps, 1);
  h.w.release(2);
  h.w.release(3);
  h.w.step();
  ASSERT_EQ(ui.worldTaps().size(), 1u);
  EXPECT_EQ(ui.worldTaps()[0].fingerId, 3);
  EXPECT_EQ(h.wallTaps->taps, 2);
  h.w.step();
  EXPECT_TRUE(ui.worldTaps().empty());
  EXPECT_EQ(h.wallTaps->taps, 2);

  // A look pad hidden under the finger (the flashlight scare) takes the tap with it.
  h.w.press(4, {900, 400});
  h.w.step();
  h.look.setActive(false);
  h.w.release(4);
  h.w.step();
  EXPECT_EQ(h.wallTaps->taps, 2);
}

}  // namespace
}  // namespace hm
