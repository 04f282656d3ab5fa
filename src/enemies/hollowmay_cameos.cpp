/*
 * Plays brief appearances when the player enters a volume: the handler starts a sequence that
 * finds the figure, starts its clip, waits and then takes the figure away. Three of the volumes
 * share PassingFigure::pass and differ only in a static row of sound, clip and wait. Several
 * entries can have sequences running at once on the same figure, so the closing steps go through
 * helpers that allow for it being gone.
 */
#include "enemies/hollowmay_cameos.h"

#include "audio/effect_banks.h"
#include "enemies/cameo_kit.h"
#include "shell/lookup.h"

namespace hm {

using cameo::figure;
using cameo::isPlayer;
using cameo::playFromStart;

void HollowmayStandScript::onTriggerEnter(Collider& other) {
  if (isPlayer(other)) startSequence(turnAround());
}

Sequence HollowmayStandScript::turnAround() {
  componentOn<PlaySounds>(soundHolder, *this, "soundHolder").hollowmayStand();
  Animation* anim = figure(*this, animationHolder, "animationHolder");
  if (!anim) co_return;  // she has turned round and gone already
  playFromStart(*anim, "turnaround");
  co_await wait(kFaceAfter);
  // The face shows 0.3 s after the clip starts and is hidden at 0.4 s, just before the figure is
  // destroyed.
  face->setActive(true);
  co_await wait(kFaceFor);
  face->setActive(false);
  cameo::destroyIfThere(*this, animationHolder);
}

void HollowmayStandScript::describe(Describe<HollowmayStandScript>& d) {
  d.field("animationHolder", &HollowmayStandScript::animationHolder)
      .field("soundHolder", &HollowmayStandScript::soundHolder)
      .field("face", &HollowmayStandScript::face);
}

// PassingFigure keeps a reference to its row, not a copy, so the rows are static and outlive the
// components.
const PassingFigure::Row HollowmayWalk::kRow{&PlaySounds::hollowmayWalk, "HollowmayWalk", 2};
const PassingFigure::Row HollowmayDoor::kRow{&PlaySounds::inDoor, nullptr, 1};
const PassingFigure::Row HollowmayArm::kRow{&PlaySounds::headTavla, nullptr, 1};

void PassingFigure::onTriggerEnter(Collider& other) {
  if (isPlayer(other)) startSequence(pass());
}

Sequence PassingFigure::pass() {
  (componentOn<PlaySounds>(soundHolder, *this, "soundHolder").*row_.sound)();
  Animation* anim = figure(*this, animationHolder, "animationHolder");
  if (!anim) co_return;
  // A null clip is passed on as an empty string, so playFromStart is not handed a null pointer.
  playFromStart(*anim, row_.clip ? row_.clip : "");
  co_await wait(row_.wait);
  cameo::destroyIfThere(*this, animationHolder);
}

void HollowmayTriggerScript::onTriggerEnter(Collider& other) {
  if (isPlayer(other)) startSequence(lookOut());
}

Sequence HollowmayTriggerScript::lookOut() {
  Animation* anim = figure(*this, animationHolder, "animationHolder");
  if (!anim) co_return;
  // Shown before the clip starts, because an earlier entry may have left the figure hidden.
  animationHolder->setActive(true);
  playFromStart(*anim, "HollowmayHeadAnim2");
  co_await wait(kShownFor);
  cameo::showIfThere(animationHolder, false);
  cameo::showIfThere(trigger, false);
}

void HollowmayTriggerScript::describe(Describe<HollowmayTriggerScript>& d) {
  d.field("animationHolder", &HollowmayTriggerScript::animationHolder)
      .field("trigger", &HollowmayTriggerScript::trigger);
}

HM_COMPONENT(HollowmayStandScript);
HM_COMPONENT(HollowmayWalk);
HM_COMPONENT(HollowmayDoor);
HM_COMPONENT(HollowmayArm);
HM_COMPONENT(HollowmayTriggerScript);

}  // namespace hm
