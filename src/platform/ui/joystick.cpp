/*
 * Turns the pointer events of one finger into a deflection and writes it to two virtual input
 * axes. A press claims finger_, drags go through stickTo or padReading depending on the kind, and
 * lifting or disabling ends in release. All changes pass through set, which keeps deflection_, the
 * axes and the knob in step.
 */
#include "platform/ui/joystick.h"

#include <algorithm>
#include "platform/core/engine.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_rect.h"

namespace hm {

HM_COMPONENT(OnScreenJoystick);

void OnScreenJoystick::describe(Describe<OnScreenJoystick>& d) {
  d.field("horizontalAxis", &OnScreenJoystick::horizontalAxis)
      .field("verticalAxis", &OnScreenJoystick::verticalAxis)
      .field("kind", &OnScreenJoystick::kind, {{"stick", JoystickKind::Stick}, {"pad", JoystickKind::Pad}})
      .field("range", &OnScreenJoystick::range)
      .field("sensitivity", &OnScreenJoystick::sensitivity)
      .field("knob", &OnScreenJoystick::knob).optional();
}

// Clamps each axis by itself, which matters for a pad, whose reading has no upper bound. A zero
// deflection also puts a stick's knob back at knobRest_.
void OnScreenJoystick::set(Vec2 d) {
  deflection_ = {std::clamp(d.x, -1.0f, 1.0f), std::clamp(d.y, -1.0f, 1.0f)};
  input().setVirtualAxis(horizontalAxis, deflection_.x);
  input().setVirtualAxis(verticalAxis, deflection_.y);
  if (kind != JoystickKind::Stick) return;
  if (SceneObject* k = knob.get())
    if (UiRect* r = k->getComponent<UiRect>()) r->anchoredPosition = knobRest_ + deflection_ * range;
}

namespace {
constexpr float kPadReferenceRate = 60;  // frames a second at which a pad reads its travel times sensitivity
}  // namespace

// With sensitivity 0.05, 10 pixels in 1/30 s span 2 reference frames and read 10 * 0.05 / 2 =
// 0.25, the same as 5 pixels in 1/60 s.
Vec2 OnScreenJoystick::padReading(Vec2 travel, float seconds) const {
  const float frames = seconds * kPadReferenceRate;
  return frames > 0 ? travel * (sensitivity / frames) : Vec2(0, 0);
}

Vec2 OnScreenJoystick::padTravel(Vec2 reading, float seconds) const {
  return sensitivity > 0 ? reading * (seconds * kPadReferenceRate / sensitivity) : Vec2(0, 0);
}

// The early return keeps an untouched stick from moving its knob to knobRest_, which is (0, 0)
// until the first press.
void OnScreenJoystick::release() {
  if (finger_ < 0 && deflection_ == Vec2(0, 0)) return;
  finger_ = -1;
  set({0, 0});
}

void OnScreenJoystick::stickTo(const PointerEvent& e) {
  const UiRect* rect = getComponent<UiRect>();
  Vec2 local;
  if (!rect || range <= 0 || !screenPointToLocalPointInRectangle(*rect, e.position, e.pressCamera, local)) return;
  const Rect r = rect->rect();
  // With pivot (0, 0) and a 200 x 200 rectangle the centre is (100, 100), so at range 100 a local
  // point (150, 100) gives (0.5, 0).
  const Vec2 centre = (Vec2(0.5f, 0.5f) - rect->pivot) * r.size();  // from the pivot
  set(clampLength((local - centre) / range, 1.0f));
}

void OnScreenJoystick::onPointerDown(const PointerEvent& e) {
  if (finger_ >= 0) return;  // one finger drives it
  finger_ = e.pointerId;
  if (kind != JoystickKind::Stick) return;
  if (SceneObject* k = knob.get())
    if (UiRect* r = k->getComponent<UiRect>()) knobRest_ = r->anchoredPosition;  // where it goes back to
  stickTo(e);
}

void OnScreenJoystick::onDrag(const PointerEvent& e) {
  if (e.pointerId != finger_) return;
  if (kind == JoystickKind::Stick) {
    stickTo(e);
  } else {
    // Tells update() that this frame's reading is fresh and must not be zeroed.
    lastMoveFrame_ = time().frameCount();
    set(padReading(e.delta, time().unscaledDeltaTime()));
  }
}

void OnScreenJoystick::onPointerUp(const PointerEvent& e) {
  if (e.pointerId == finger_) release();
}

// A finger holding still sends no drag, so the pad's last reading would otherwise stay on the
// axes.
void OnScreenJoystick::update() {
  if (kind == JoystickKind::Pad && finger_ >= 0 && lastMoveFrame_ != time().frameCount() && deflection_ != Vec2(0, 0))
    set({0, 0});
}

}  // namespace hm
