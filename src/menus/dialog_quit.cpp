/*
 * PressBackButton checks the key every frame and opens the dialog, and ClickCancelButton closes it
 * on a touch. They meet only through the scene objects, the time scale and the shared StopAllSound
 * component.
 */
#include "menus/dialog_quit.h"

#include "audio/stop_all_sound.h"
#include "menus/menu_steps.h"
#include "shell/lookup.h"
#include "world/trigger_end_stair.h"

namespace hm {

using menus::hide;
using menus::setTimeScale;
using menus::show;

// Does not toggle: pressing the key again while the dialog is open repeats the same steps and
// leaves it open.
void PressBackButton::update() {
  if (!input().keyDown(Key::Escape)) return;
  // A level without the stair ending leaves the reference empty: the key always works there.
  if (triggerInStair && componentOn<triggerEndStair>(triggerInStair, *this, "triggerInStair").triggerInStairActivated)
    return;
  setTimeScale(*this, 0);
  show(quitGameMenu);
  componentOn<StopAllSound>(audioStop, *this, "audioStop").stopSounds();
  // An open options panel gives way to the dialog. Cancelling does not bring it back but returns
  // straight to the running game.
  hide(optionsMenu);
  hide(optionsButton);
  hide(joystick);
  hide(joystickRing);
}

void ClickCancelButton::onTouch() {
  setTimeScale(*this, 1);
  hide(quitGameMenu);
  show(optionsButton);
  show(joystick);
  show(joystickRing);
  // PressBackButton does not hide this button or the fire button, so both end up shown whatever
  // their state was before the dialog.
  show(reloadButton);
  show(fireButton);
  componentOn<StopAllSound>(audioStop, *this, "audioStop").startSounds();
}

void PressBackButton::describe(Describe<PressBackButton>& d) {
  // Must stay optional, as update() tests this reference before using it; the fields below are
  // used without a test.
  d.field("triggerInStair", &PressBackButton::triggerInStair).optional();
  d.field("quitGameMenu", &PressBackButton::quitGameMenu)
      .field("audioStop", &PressBackButton::audioStop)
      .field("optionsMenu", &PressBackButton::optionsMenu)
      .field("optionsButton", &PressBackButton::optionsButton)
      .field("joystick", &PressBackButton::joystick)
      .field("joystickRing", &PressBackButton::joystickRing);
}

void ClickCancelButton::describe(Describe<ClickCancelButton>& d) {
  d.field("quitGameMenu", &ClickCancelButton::quitGameMenu)
      .field("optionsButton", &ClickCancelButton::optionsButton)
      .field("joystick", &ClickCancelButton::joystick)
      .field("joystickRing", &ClickCancelButton::joystickRing)
      .field("reloadButton", &ClickCancelButton::reloadButton)
      .field("fireButton", &ClickCancelButton::fireButton)
      .field("audioStop", &ClickCancelButton::audioStop);
}

HM_COMPONENT(PressBackButton);
HM_COMPONENT(ClickCancelButton);

}  // namespace hm
