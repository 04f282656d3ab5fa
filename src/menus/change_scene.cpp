/*
 * The trigger callback switches the objects at once and leaves the delayed scene load to a
 * coroutine.
 */
#include "menus/change_scene.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_manager.h"
#include "shell/vocabulary.h"

namespace hm {

void ChangeScene::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag(kEndTag)) return;
  congratText->setActive(true);
  stopGirl->setActive(false);
  touchArea->setActive(false);
  // Set before the sequence starts and not cleared here, so another entry during the wait repeats
  // the switches above but cannot start a second load.
  if (ending_) return;
  ending_ = true;
  startSequence(toMenu());
}

Sequence ChangeScene::toMenu() {
  co_await wait(menuAfter);
  engine().scenes().load(vocab::scene::menu);
}

void ChangeScene::describe(Describe<ChangeScene>& d) {
  d.field("congratText", &ChangeScene::congratText).field("stopGirl", &ChangeScene::stopGirl);
  d.field("touchArea", &ChangeScene::touchArea).field("menuAfter", &ChangeScene::menuAfter);
}

HM_COMPONENT(ChangeScene);

}  // namespace hm
