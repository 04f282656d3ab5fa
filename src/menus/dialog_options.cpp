/*
 * Each handler is a flat list of switches on scene objects plus a write to the time scale. No flag
 * records that the panel is open; that state lives only in which objects are shown and in the
 * scale. An opener and a closer therefore have to be matched in the scene, so that whatever the
 * one hides the other shows again.
 */
#include "menus/dialog_options.h"

#include "audio/stop_all_sound.h"
#include "menus/menu_steps.h"
#include "shell/lookup.h"

namespace hm {

using menus::hide;
using menus::setTimeScale;
using menus::show;

void ClickOptionButton::clickOption() {
  show(optionMenu);
  hide(joystick);
  hide(optionButton);
  setTimeScale(*this, 0);
}

// The ring is an object of its own and is hidden beside the joystick, so the matching closer must
// show both. The options button is not touched here.
void ClickOptionButtun::onTouch() {
  show(optionMenu);
  hide(joystick);
  hide(joystickRing);
  setTimeScale(*this, 0);
}

// Shows exactly what clickOption() hides; a control added to one belongs in the other too.
void ResumeGame::clickNo() {
  setTimeScale(*this, 1);
  hide(optionMenu);
  show(optionsButton);
  show(joystick);
}

// Does not show an options button, so it does not fully undo clickOption(), which hides one.
void closeOptionMenuButton::closeOptionMenu() {
  hide(optionMenu);
  show(joystick);
  show(mapButton);
  setTimeScale(*this, 1);
}

void CloseOptionMenu::onTouch() {
  setTimeScale(*this, 1);
  hide(optionMenu);
  show(fireButton);
  show(reloadButton);
  show(joystick);
  show(joystickring);
}

void ClickNoButton::onTouch() {
  setTimeScale(*this, 1);
  hide(optionMenu);
  // Neither opener above pauses the sound, so this matters when something else has, as the back
  // key's dialog does.
  componentOn<StopAllSound>(audioStop, *this, "audioStop").startSounds();
  show(optionsButton);
  show(joystick);
  show(joystickRing);
}

void ClickOptionButton::describe(Describe<ClickOptionButton>& d) {
  d.field("optionMenu", &ClickOptionButton::optionMenu)
      .field("joystick", &ClickOptionButton::joystick)
      .field("optionButton", &ClickOptionButton::optionButton)
      .op("clickOption", &ClickOptionButton::clickOption);
}

void ClickOptionButtun::describe(Describe<ClickOptionButtun>& d) {
  d.field("optionMenu", &ClickOptionButtun::optionMenu)
      .field("joystick", &ClickOptionButtun::joystick)
      .field("joystickRing", &ClickOptionButtun::joystickRing);
}

void ResumeGame::describe(Describe<ResumeGame>& d) {
  d.field("optionMenu", &ResumeGame::optionMenu)
      .field("optionsButton", &ResumeGame::optionsButton)
      .field("joystick", &ResumeGame::joystick)
      .op("clickNo", &ResumeGame::clickNo);
}

void closeOptionMenuButton::describe(Describe<closeOptionMenuButton>& d) {
  d.field("optionMenu", &closeOptionMenuButton::optionMenu)
      .field("joystick", &closeOptionMenuButton::joystick)
      .field("mapButton", &closeOptionMenuButton::mapButton)
      .op("closeOptionMenu", &closeOptionMenuButton::closeOptionMenu);
}

// The ring is spelt "joystickring" here but "joystickRing" in the other components; the text and
// the member have to change together.
void CloseOptionMenu::describe(Describe<CloseOptionMenu>& d) {
  d.field("optionMenu", &CloseOptionMenu::optionMenu)
      .field("fireButton", &CloseOptionMenu::fireButton)
      .field("reloadButton", &CloseOptionMenu::reloadButton)
      .field("joystick", &CloseOptionMenu::joystick)
      .field("joystickring", &CloseOptionMenu::joystickring);
}

void ClickNoButton::describe(Describe<ClickNoButton>& d) {
  d.field("optionMenu", &ClickNoButton::optionMenu)
      .field("audioStop", &ClickNoButton::audioStop)
      .field("optionsButton", &ClickNoButton::optionsButton)
      .field("joystick", &ClickNoButton::joystick)
      .field("joystickRing", &ClickNoButton::joystickRing);
}

HM_COMPONENT(ClickOptionButton);
// One letter apart from the component above, yet distinct: that one is called through its
// clickOption operation, this one reacts to touches.
HM_COMPONENT(ClickOptionButtun);
HM_COMPONENT(ResumeGame);
HM_COMPONENT(closeOptionMenuButton);
HM_COMPONENT(CloseOptionMenu);
HM_COMPONENT(ClickNoButton);

}  // namespace hm
