#include "player/new_joystick.h"

#include "platform/core/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_rect.h"
#include "player/desktop_keys.h"
#include "shell/lookup.h"

namespace hm {

void NewJoystickScript::start() {
  bgImage = object().getComponent<Image>();
  takeKnob();
  inputDir = {0, 0};
}

void NewJoystickScript::takeKnob() {
  SceneObject* knob = object().child(0);
  joystickImage = knob ? knob->getComponent<Image>() : nullptr;
}

void NewJoystickScript::update() {
  if (fingerDown_) return;
  const Vec2 keys = keyboardWalk(input());
  const bool down = keys != Vec2(0, 0);
  if (!down && !keysDown_) return;  // nothing to do for a stick the keys leave alone
  keysDown_ = down;
  inputDir = keys;
  setKnob(knobFor(keys));
}

void NewJoystickScript::onPointerDown(const PointerEvent& e) {
  fingerDown_ = true;
  keysDown_ = false;
  onDrag(e);
}

Vec2 NewJoystickScript::knobFor(Vec2 dir) const {
  const Vec2 size = componentOn<UiRect>(bgImage->object(), *this, "bgImage").rect().size();
  return {size.x / offset * dir.x, size.y / offset * dir.y};
}

void NewJoystickScript::onDrag(const PointerEvent& e) {
  UiRect& bg = componentOn<UiRect>(bgImage->object(), *this, "bgImage");
  Vec2 local;
  if (!screenPointToLocalPointInRectangle(bg, e.position, e.pressCamera, local)) return;
  const Vec2 size = bg.rect().size();
  inputDir = {size.x != 0 ? local.x / size.x : 0, size.y != 0 ? local.y / size.y : 0};
  if (length(inputDir) > 1) inputDir = normalizedOrZero(inputDir);
  setKnob(knobFor(inputDir));
}

void NewJoystickScript::onPointerUp(const PointerEvent&) {
  fingerDown_ = false;
  resetJoystick();
}

void NewJoystickScript::onDisable() {
  // Quietly: this also runs when the stick goes with its scene, knob and all.
  fingerDown_ = keysDown_ = false;
  inputDir = {0, 0};
  if (Image* k = joystickImage.get())
    if (UiRect* r = k->object().getComponent<UiRect>()) r->anchoredPosition = {0, 0};
}

void NewJoystickScript::resetJoystick() {
  inputDir = {0, 0};
  setKnob({0, 0});
}

void NewJoystickScript::setKnob(Vec2 p) {
  // A stick still hidden since the scene began (the intro hides it) has had no first
  // frame yet; a reset from an ending then finds its knob here.
  if (!joystickImage) takeKnob();
  componentOn<UiRect>(joystickImage->object(), *this, "joystickImage").anchoredPosition = p;
}

void NewJoystickScript::describe(Describe<NewJoystickScript>& d) {
  // Both taken on the first frame: the own image and the first child's.
  d.field("bgImage", &NewJoystickScript::bgImage).optional();
  d.field("joystickImage", &NewJoystickScript::joystickImage).optional();
  d.field("inputDir", &NewJoystickScript::inputDir).field("offset", &NewJoystickScript::offset);
  d.op("resetJoystick", &NewJoystickScript::resetJoystick);
}

HM_COMPONENT(NewJoystickScript);

}  // namespace hm
