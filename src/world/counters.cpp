/*
 * Keeps the collection counts and turns them into screen text and notices. The operations in the
 * header only change a number; update polls it each frame, so text and notices follow at the next
 * update and not inside the operation. For the sets of eight, a flag beside the count latches when
 * the set is complete, which keeps the notice from being raised again while the count stays at 8.
 */
#include "world/counters.h"

#include <string>

#include "platform/ui/graphic.h"
#include "shell/lookup.h"
#include "world/text_inactivate.h"

namespace hm {

namespace {
// 3 gives "3 / 8". The 8 is literal text, so a change of kFullSet has to be made here too.
std::string outOfEight(int n) { return std::to_string(n) + " / 8"; }
}  // namespace

void CountProppar::update() {
  propparText->text = outOfEight(proppar);
  if (proppar == kFullSet && !findAllProppar) {
    // Latched before the notice is shown, so an unset notice reference fails once and not every
    // frame.
    findAllProppar = true;
    allaPropparSkylt->setActive(true);
  }
}

void CountKeys::update() { keyText->text = std::to_string(keys); }

// The flag governs the notice alone; ClickExitDoor tests `bookPages` itself.
void countBookPages::update() {
  if (!allPagesFound && bookPages == kFullSet) {
    allPagesFound = true;
    NowHeadToExitDoorSkylt->setActive(true);
  }
}

void CountBooks::update() {
  bookText->text = outOfEight(books);
  if (books == kFullSet && !findAllBooks) {
    findAllBooks = true;
    allaBooksSkylt->setActive(true);
    // A notice without TextInactivate is a scene error raised once, after the notice is already
    // up.
    componentOn<TextInactivate>(allaBooksSkylt, *this, "allaBooksSkylt").travelDown = true;
  }
}

void CountProppar::describe(Describe<CountProppar>& d) {
  d.field("proppar", &CountProppar::proppar).field("propparText", &CountProppar::propparText);
  d.field("findAllProppar", &CountProppar::findAllProppar).field("allaPropparSkylt", &CountProppar::allaPropparSkylt);
  d.op("countUpProppar", &CountProppar::countUpProppar);
}

void CountKeys::describe(Describe<CountKeys>& d) {
  d.field("keys", &CountKeys::keys).field("keyText", &CountKeys::keyText);
  d.op("countUpkeys", &CountKeys::countUpkeys).op("countDownkeys", &CountKeys::countDownkeys);
}

void CountKey::describe(Describe<CountKey>& d) {
  d.field("keys", &CountKey::keys).op("countUpKey", &CountKey::countUpKey).op("countDownKey", &CountKey::countDownKey);
}

void countBookPages::describe(Describe<countBookPages>& d) {
  d.field("bookPages", &countBookPages::bookPages).field("allPagesFound", &countBookPages::allPagesFound);
  d.field("NowHeadToExitDoorSkylt", &countBookPages::NowHeadToExitDoorSkylt);
  d.op("countUpBookPages", &countBookPages::countUpBookPages);
}

void CountBooks::describe(Describe<CountBooks>& d) {
  d.field("books", &CountBooks::books).field("bookText", &CountBooks::bookText);
  d.field("findAllBooks", &CountBooks::findAllBooks).field("allaBooksSkylt", &CountBooks::allaBooksSkylt);
  d.op("countUpBooks", &CountBooks::countUpBooks);
}

HM_COMPONENT(CountProppar);
HM_COMPONENT(CountKeys);
HM_COMPONENT(CountKey);
HM_COMPONENT(countBookPages);
HM_COMPONENT(CountBooks);

}  // namespace hm
