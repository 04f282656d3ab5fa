/*
 * Turns the player's entering, staying and leaving into state on other objects: playerHiding on
 * the hunter's AIfollow and, for a wardrobe, triggerAktiverad on gardeOpenClosed and the
 * visibility of the door control. Colliders without the player tag are ignored. On the way out the
 * wardrobe volume also reads the control's gardeOpen to learn whether the doors were left shut.
 */
#include "world/hiding_volumes.h"

#include "enemies/ai_follow.h"
#include "platform/anim/animation_player.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_check_registry.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"
#include "world/hiding_wardrobe.h"

namespace hm {

namespace {
bool isPlayer(const Collider& c) { return c.object().compareTag(vocab::tag::player); }

void setHiding(const Ref<SceneObject>& monster, const Component& asker, bool hiding) {
  componentOn<AIfollow>(monster, asker, "monster").playerHiding = hiding;
}
}  // namespace

void HidingTrigger::onTriggerEnter(Collider& other) {
  if (isPlayer(other)) setHiding(monster, *this, true);
}

void HidingTrigger::onTriggerStay(Collider& other) {
  if (isPlayer(other)) setHiding(monster, *this, true);
}

void HidingTrigger::onTriggerExit(Collider& other) {
  if (isPlayer(other)) setHiding(monster, *this, false);
}

void HidingTrigger::describe(Describe<HidingTrigger>& d) { d.field("monster", &HidingTrigger::monster); }

void gardeTriggerScript::onTriggerEnter(Collider& other) {
  if (!isPlayer(other)) return;
  closeGardeDoors->setActive(true);
  setHiding(monster, *this, true);
  componentOn<gardeOpenClosed>(triggerHolder, *this, "triggerHolder").triggerAktiverad = true;
}

void gardeTriggerScript::onTriggerStay(Collider& other) {
  // Only playerHiding is renewed. The control is shown on entry alone, so one hidden by the
  // wardrobe's break is not brought back while the player stays inside.
  if (isPlayer(other)) setHiding(monster, *this, true);
}

void gardeTriggerScript::onTriggerExit(Collider& other) {
  if (!isPlayer(other)) return;
  closeGardeDoors->setActive(false);
  setHiding(monster, *this, false);
  componentOn<gardeOpenClosed>(triggerHolder, *this, "triggerHolder").triggerAktiverad = false;
  auto& button = componentOn<klickGardeCloseButton>(closeGardeDoors, *this, "closeGardeDoors");
  // True here means the doors are shut, the opposite of what the name suggests.
  if (!button.gardeOpen) return;
  // He shut himself in and walked out through the doors: they swing open behind him.
  componentOn<Animation>(triggerHolder, *this, "triggerHolder").play(klickGardeCloseButton::kOpenClip);
  // The clip is played directly and not through toggle(), so the flag has to be reset by hand;
  // left true, the first touch of the next visit would play the opening clip on open doors.
  button.gardeOpen = false;
}

void gardeTriggerScript::describe(Describe<gardeTriggerScript>& d) {
  d.field("closeGardeDoors", &gardeTriggerScript::closeGardeDoors).field("monster", &gardeTriggerScript::monster);
  d.field("triggerHolder", &gardeTriggerScript::triggerHolder);
}

HM_COMPONENT(HidingTrigger);
HM_COMPONENT(gardeTriggerScript);
HM_SCENE_NEEDS(HidingTrigger, needTag(vocab::tag::player));
HM_SCENE_NEEDS(gardeTriggerScript, needTag(vocab::tag::player));

}  // namespace hm
