// Buttons, sliders and the on-screen joystick, driven by touches and scene files.
#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/joystick.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_rect.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// Receives what the controls call. The scene puts two of these on one object, with labels a and b,
// so the log shows whether an operation reached both components and in what order.
struct OptionsPanel : Component {
  std::string label = "panel";
  void openOptions() { log(label + " open"); }
  void setVolume(float v) { log(cat(label, " volume ", v)); }
  static void describe(Describe<OptionsPanel>& d) {
    // A method can be bound from a scene file only under a name given to op. The string there must
    // match this one exactly.
    d.field("label", &OptionsPanel::label).op("openOptions", &OptionsPanel::openOptions).op("setVolume", &OptionsPanel::setVolume);
  }
};
HM_COMPONENT(OptionsPanel);

// Reads the axes in its per-frame call, as a player controller would.
struct AxisReader : Component {
  // Holds the axes as they were during update. Comparing it with the input after the step shows
  // whether the joystick wrote its values before the per-frame calls of the same frame.
  Vec2 seen{0, 0};
  void update() override { seen = {input().axis("Horizontal"), input().axis("Vertical")}; }
};

// A 1280 x 720 screen canvas with a 200 x 100 control in the middle (540..740, 310..410).
constexpr const char* kControls = R"({"objects": [
  {"name": "Panel", "components": [{"type": "OptionsPanel", "label": "a"}, {"type": "OptionsPanel", "label": "b"}]},
  {"name": "Empty"},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [{"type": "UiRect", "sizeDelta": [200, 100]}, {"type": "Image"},
      {"type": "Button", "onClickTargets": ["Panel", "Empty"], "onClickOperations": ["openOptions", "openOptions"]}]},
    {"name": "Volume", "active": false, "components": [{"type": "UiRect", "sizeDelta": [200, 100]}, {"type": "Image"},
      {"type": "Slider", "value": 7, "onValueChangedTarget": "Panel", "onValueChanged": "setVolume",
       "fillRect": "Volume/Fill"}],
     "children": [{"name": "Fill", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1]}]}]}
  ]}]})";

TEST(UiButtonTest, ClickCallsEveryBoundOperation) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("Menu", kControls));
  // The middle of the canvas, inside Play. Volume covers the same area but is inactive in the
  // file, so only the button can take the tap.
  w.tap(0, {640, 360});
  w.step();
  // Targets and operations pair up by position. The first pair reaches both panels on Panel; the
  // second finds no such operation on Empty, which costs a warning and nothing more.
  EXPECT_EQ(w.logLines(), (std::vector<std::string>{
                              "a open", "b open",
                              "warning: Button on \"Canvas/Play\": no component of \"Empty\" has the operation "
                              "'openOptions'"}));
  // Not interactable: a tap does nothing; the operation by name still exists for tools.
  auto* play = w.engine().find("Play")->getComponent<Button>();
  play->setInteractable(false);
  w.log().clearCaptured();
  w.tap(0, {640, 360});
  w.step();
  EXPECT_TRUE(w.logLines().empty());
  play->setInteractable(true);
  // Runs the click by name with no touch involved, and still reaches the bound operations.
  EXPECT_TRUE(play->callOperation("click"));
  EXPECT_TRUE(w.logged("a open"));
}

TEST(UiButtonTest, UnpairedOrEmptyBindingsAreReportedAndTheRestStillRun) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("Menu", R"({"objects": [
    {"name": "Panel", "components": [{"type": "OptionsPanel"}]},
    {"name": "B", "components": [{"type": "Button", "onClickTargets": [null, "Panel"],
      "onClickOperations": ["openOptions", "openOptions", "extra"]}]}]})"));
  // The uneven lists are reported when the scene loads, before anything is clicked.
  ASSERT_EQ(w.logLines().size(), 1u);
  EXPECT_EQ(w.logLines()[0],
            "warning: Button on \"B\": 2 onClickTargets but 3 onClickOperations; the unpaired ones are left out");
  // This scene has no canvas to receive a tap, so the click is made directly.
  w.engine().find("B")->getComponent<Button>()->click();
  // Pair 0 has a null target and gives an error, pair 1 still runs, and "extra" has no target, so
  // it adds no line.
  ASSERT_EQ(w.logLines().size(), 3u);
  EXPECT_EQ(w.logLines()[1], "error: scene error: Button on \"B\": onClickTargets[0] is not set (onClick)");
  EXPECT_EQ(w.logLines()[2], "panel open");
}

TEST(UiSliderTest, ValueIsClampedAndEachChangeIsAnnounced) {
  // With whole numbers a half goes up, so 4.5 gives 5 while 4.4 gives 4. In the last row the
  // limits are swapped, and 12 still stops at 10, the larger of the two.
  const struct {
    float min, max;
    bool whole;
    float set, want;
  } cases[] = {
      {0, 10, false, 4.5f, 4.5f}, {0, 10, false, 12, 10}, {0, 10, false, -3, 0},
      {0, 10, true, 4.5f, 5},     {0, 10, true, 4.4f, 4}, {10, 0, false, 12, 10},  // reversed limits
  };
  for (auto& c : cases) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("Menu", kControls));
    SceneObject* volume = w.engine().findAny("Volume");
    auto* slider = volume->getComponent<Slider>();
    // The limits are set while the object is inactive, so they are in place when it awakes. The
    // scene's value of 7 lies inside the limits of every row.
    slider->minValue = c.min;
    slider->maxValue = c.max;
    slider->wholeNumbers = c.whole;
    volume->setActive(true);  // awake: the scene's 7 stays, quietly
    EXPECT_EQ(slider->value, 7);
    EXPECT_TRUE(w.logLines().empty());
    slider->setValue(c.set);
    EXPECT_EQ(slider->value, c.want);
    EXPECT_TRUE(w.logged(cat("a volume ", c.want)));
    EXPECT_TRUE(w.logged(cat("b volume ", c.want)));
    w.log().clearCaptured();
    slider->setValue(c.set);  // no change, no call
    EXPECT_TRUE(w.logLines().empty());
  }
}

TEST(UiSliderTest, PressingAndDraggingSetTheValueAndTheFill) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("Menu", kControls));
  // Play and Volume cover the same area, so Play is switched off to leave the touch to the slider.
  w.engine().findAny("Play")->setActive(false);
  w.engine().findAny("Volume")->setActive(true);
  auto* slider = w.engine().find("Volume")->getComponent<Slider>();
  auto* fill = w.engine().find("Volume/Fill")->getComponent<UiRect>();
  // Moves the value from 7 to 0 without calling the panels, so the log checked at the end starts
  // with the first press.
  slider->setValueWithoutNotify(0);
  EXPECT_EQ(fill->anchorMax.x, 0);
  // The control spans x 540 to 740, so the value is (590 - 540) / 200 = 0.25 of the default range
  // of 0 to 1.
  w.press(0, {590, 360});  // a quarter along
  w.step();
  EXPECT_FLOAT_EQ(slider->value, 0.25f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
  // The drag goes on although the finger has left the control. The sum gives (2000 - 540) / 200 =
  // 7.3, which is held to 1.
  w.move(0, {2000, 300});  // far past the end
  w.step();
  EXPECT_EQ(slider->value, 1);
  EXPECT_EQ(w.logLines(), (std::vector<std::string>{"a volume 0.25", "b volume 0.25", "a volume 1", "b volume 1"}));
}

// Builds its screen in code. The members are initialised in the order they are declared, so the
// world must come first and each parent object before its child.
struct JoystickScreen {
  TestWorld w;
  SceneObject& canvas = w.object("Canvas");
  SceneObject& base = w.object("Stick", &canvas);
  SceneObject& knobObject = w.object("Knob", &base);
  OnScreenJoystick* stick = nullptr;
  UiRect* knob = nullptr;
  AxisReader* reader = nullptr;
  // A 200 x 200 base with its corner at (100, 100): the centre is (200, 200).
  explicit JoystickScreen(JoystickKind kind) {
    w.add<Canvas>(canvas);
    auto& r = w.add<UiRect>(base);
    // With anchors and pivot all at the lower left corner, anchoredPosition is simply that corner
    // in pixels.
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = {100, 100};
    r.sizeDelta = {200, 200};
    w.add<Image>(base);
    knob = &w.add<UiRect>(knobObject);
    knob->sizeDelta = {80, 80};
    stick = &w.add<OnScreenJoystick>(base);
    stick->kind = kind;
    // One pixel counts for 0.01 of an axis, so full deflection takes 100 pixels.
    stick->sensitivity = 0.01f;
    stick->knob = &knobObject;
    reader = &w.add<AxisReader>(w.object("Player"));
  }
  Vec2 axes() { return {w.engine().input().axis("Horizontal"), w.engine().input().axis("Vertical")}; }
};

void expectVec(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(UiJoystickTest, StickDeflectsFromItsCentreWithinLengthOne) {
  JoystickScreen s(JoystickKind::Stick);
  // 50 pixels right of the centre at 0.01 each gives 0.5, and the knob moves by the same 50
  // pixels.
  s.w.press(0, {250, 200});
  s.w.step();
  expectVec(s.axes(), {0.5f, 0});
  expectVec(s.reader->seen, {0.5f, 0});  // the same frame's per-frame calls see it
  expectVec(s.knob->anchoredPosition, {50, 0});
  s.w.move(0, {200, 400});  // twice the range up: clamped
  s.w.step();
  expectVec(s.axes(), {0, 1});
  expectVec(s.knob->anchoredPosition, {0, 100});
  // The offset (100, 100) would give (1, 1), whose length is 1.414. It is scaled back to length
  // one, so each axis gets 0.70711.
  s.w.move(0, {300, 300});
  s.w.step();
  expectVec(s.axes(), {0.70711f, 0.70711f});
  s.w.press(1, {200, 120});  // a second finger does not take over
  s.w.step();
  expectVec(s.axes(), {0.70711f, 0.70711f});
  // The second finger is still down, yet the axes return to zero: the stick is not handed on to
  // it.
  s.w.release(0);
  s.w.step();
  expectVec(s.axes(), {0, 0});
  expectVec(s.knob->anchoredPosition, {0, 0});
}

TEST(UiJoystickTest, PadFollowsMovementAndRestsWhenTheFingerHolds) {
  JoystickScreen s(JoystickKind::Pad);
  // A pad measures movement and not distance from its centre, so the press itself gives nothing.
  s.w.press(0, {200, 200});
  s.w.step();
  expectVec(s.axes(), {0, 0});
  // Moved by (30, -10) since the last frame, which at 0.01 per pixel gives (0.3, -0.1).
  s.w.move(0, {230, 190});
  s.w.step();
  expectVec(s.axes(), {0.3f, -0.1f});
  expectVec(s.reader->seen, {0.3f, -0.1f});
  expectVec(s.knob->anchoredPosition, {0, 0});  // a pad has no stick to move
  s.w.step();  // held still
  expectVec(s.axes(), {0, 0});
  s.w.move(0, {400, 190});  // 170 px in a frame: clamped to 1
  s.w.step();
  expectVec(s.axes(), {1, 0});
  s.w.release(0);
  s.w.step();
  expectVec(s.axes(), {0, 0});
}

TEST(UiJoystickTest, DisablingReleasesTheAxes) {
  JoystickScreen s(JoystickKind::Stick);
  s.w.press(0, {300, 200});
  s.w.step();
  expectVec(s.axes(), {1, 0});
  // The finger is still down and no step follows, so the axes have to be cleared by the disabling
  // itself. Otherwise the player would keep moving with no control on screen.
  s.base.setActive(false);
  expectVec(s.axes(), {0, 0});
}

}  // namespace
}  // namespace hm
