#pragma once
// An on-screen joystick on a UI image: the finger that presses it drives two named
// input axes (Input::setVirtualAxis) in -1..1.
//
//   stick  the deflection of the finger from the centre of the image's rectangle,
//          divided by `range` (canvas units: pixels of the reference resolution when
//          the canvas scales with the screen) and kept within length 1; `knob`, a UI
//          object anchored at that centre, follows it.
//   pad    the finger's speed: its movement since the previous frame (screen
//          pixels) times `sensitivity`, per 60th of a second of that frame; 0 on a
//          frame it holds still. Read as a rate (times the frame time, as a stick's
//          deflection is), a swipe then turns by its length at any frame rate; at
//          60 frames a second a frame reads its movement times `sensitivity`.
// Both go back to 0 when the finger lifts and when the joystick is disabled.
// A pad lets taps through to the world: a finger put down and lifted again without
// swiping taps what lies under it (see UiModule::worldTaps); a stick takes them.
#include <string>
#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/core/ref.h"

namespace hm {

enum class JoystickKind { Stick, Pad };

class OnScreenJoystick : public Component {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  JoystickKind kind = JoystickKind::Stick;
  float range = 100;
  float sensitivity = 0.05f;
  Ref<SceneObject> knob;

  Vec2 deflection() const { return deflection_; }
  // A pad's reading, before the clamp, for `travel` pixels in a frame of `seconds`
  // (0 for a frame of no length); and the travel that gives a reading.
  Vec2 padReading(Vec2 travel, float seconds) const;
  Vec2 padTravel(Vec2 reading, float seconds) const;
  bool held() const { return finger_ >= 0; }
  bool letsTapsThrough() const { return kind == JoystickKind::Pad; }

  void update() override;
  void onDisable() override { release(); }
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  static void describe(Describe<OnScreenJoystick>& d);

 private:
  void stickTo(const PointerEvent& e);
  void set(Vec2 d);
  void release();
  int finger_ = -1;
  Vec2 deflection_{0, 0};
  Vec2 knobRest_{0, 0};
  std::int64_t lastMoveFrame_ = -1;
};

}  // namespace hm
