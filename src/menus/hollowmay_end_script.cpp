/*
 * Runs the made-it ending as two chained sequences: start() launches the first, which removes the
 * controls, plays the sound and shows the text, and the second blackens the screen and loads the
 * menu.
 */
#include "menus/hollowmay_end_script.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "shell/vocabulary.h"

namespace hm {

void HollowmayEndScript::start() { startSequence(madeIt()); }

Sequence HollowmayEndScript::madeIt() {
  joystick->setActive(false);
  joystickRing->setActive(false);
  playClipAtPoint(engine(), &*endLjud, object().position());
  co_await wait(kTextAfter);
  youMadeItText->setActive(true);
  // Started only once the text is up, so toMenu's waits count from there: black at 8 s, menu at 14
  // s.
  startSequence(toMenu());
}

Sequence HollowmayEndScript::toMenu() {
  co_await wait(kBlackAfter);
  fadeBlack->setActive(true);
  co_await wait(kMenuAfter);
  engine().scenes().load(vocab::scene::menu);
}

void HollowmayEndScript::describe(Describe<HollowmayEndScript>& d) {
  d.field("endLjud", &HollowmayEndScript::endLjud).field("youMadeItText", &HollowmayEndScript::youMadeItText);
  d.field("fadeBlack", &HollowmayEndScript::fadeBlack).field("joystick", &HollowmayEndScript::joystick);
  d.field("joystickRing", &HollowmayEndScript::joystickRing);
}

HM_COMPONENT(HollowmayEndScript);

}  // namespace hm
