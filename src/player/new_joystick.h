#pragma once
// The movement joystick: a background image with a knob inside it. The finger's
// place on the background becomes a two-axis direction of length at most 1.
// Hidden (the pause and death take it off the screen), it lets go: the lift of a
// finger on a hidden stick reaches no one, so the direction would otherwise stay
// and walk the player on when the stick comes back. Nothing reads the direction
// of a hidden stick: a dead player's mover is switched off.
//
// On a desktop the walking keys drive the stick while no finger holds it (see
// desktop_keys.h): the direction and the knob follow the keys, and let go with them.
// The keys thus walk through the same mover as a thumb, and only while the stick is
// on screen.
#include "platform/core/component.h"

namespace hm {

class Image;

struct NewJoystickScript : Component {
  Ref<Image> bgImage;        // the own image, taken on the first frame
  Ref<Image> joystickImage;  // the knob: the image of the background's first child
  Vec2 inputDir{0, 0};       // x = right, y = forward
  float offset = 0;          // divisor: how far the knob travels at full deflection

  void start() override;
  void update() override;
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onDisable() override;
  void resetJoystick();
  static void describe(Describe<NewJoystickScript>& d);

 private:
  void setKnob(Vec2 p);
  void takeKnob();  // the image of the first child
  Vec2 knobFor(Vec2 dir) const;
  bool fingerDown_ = false;
  bool keysDown_ = false;  // the keys set the direction last frame
};

}  // namespace hm
