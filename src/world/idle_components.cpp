/*
 * Registers five component types that override neither update() nor a trigger handler. Four
 * describe no fields; Counter alone lists its members, so each name given in describe() has to
 * stay paired with its member, though no code here reads the values.
 */
#include "world/idle_components.h"

#include "platform/render/texture.h"

namespace hm {

void Counter::describe(Describe<Counter>& d) {
  d.field("zero", &Counter::zero).field("one", &Counter::one).field("two", &Counter::two);
  d.field("three", &Counter::three).field("four", &Counter::four).field("five", &Counter::five);
  d.field("six", &Counter::six).field("seven", &Counter::seven).field("eight", &Counter::eight);
  d.field("counter", &Counter::counter);
  d.field("keyLocker", &Counter::keyLocker).field("cellarKey", &Counter::cellarKey);
  d.field("wellDoneText", &Counter::wellDoneText).field("startText", &Counter::startText);
  d.field("keyLockerTag", &Counter::keyLockerTag);
  d.optionalReferences();  // it does nothing with them
}

HM_COMPONENT(Counter);
HM_COMPONENT(CountKeyPieces);
HM_COMPONENT(PressOkButton);
HM_COMPONENT(HighscoreTavla);
HM_COMPONENT(PickUpObjects);

}  // namespace hm
