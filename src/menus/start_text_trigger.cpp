/*
 * Shows a hint object when the player's collider enters and hides one when it leaves; both
 * handlers ask current() which text is meant.
 */
#include "menus/start_text_trigger.h"

#include "platform/physics/collider.h"
#include "shell/vocabulary.h"

namespace hm {

// Follows only the chosen reference, so the other one is not touched by that event.
SceneObject& StartTextTrigger::current() const { return texter ? *startText : *touchCabinetText; }

void StartTextTrigger::onTriggerEnter(Collider& other) {
  if (other.object().compareTag(vocab::tag::player)) current().setActive(true);
}

void StartTextTrigger::onTriggerExit(Collider& other) {
  if (other.object().compareTag(vocab::tag::player)) current().setActive(false);
}

void StartTextTrigger::describe(Describe<StartTextTrigger>& d) {
  d.field("startText", &StartTextTrigger::startText)
      .field("touchCabinetText", &StartTextTrigger::touchCabinetText)
      .field("texter", &StartTextTrigger::texter);
}

HM_COMPONENT(StartTextTrigger);

}  // namespace hm
