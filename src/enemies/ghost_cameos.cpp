/*
 * Plays the ghost's short scares. One is set off by the player entering a volume, by its object
 * starting, or by a clip seen to be playing. Whatever has to happen later runs in a sequence that
 * waits and then hides, destroys or gives back objects.
 */
#include "enemies/ghost_cameos.h"

#include "enemies/cameo_kit.h"
#include "platform/core/engine.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

using cameo::isPlayer;
using cameo::soundHere;

void GhostLookUp::onTriggerEnter(Collider& other) {
  if (isPlayer(other) && !activated) startSequence(lookUp());
}

Sequence GhostLookUp::lookUp() {
  soundHere(*this, Ghostljud);
  componentOn<Animation>(ghostanimation, *this, "ghostanimation").play("ghostlookup");
  // From here on another entry during the kLifetime wait starts nothing.
  activated = true;
  co_await wait(kLifetime);
  // This removes the volume with its component, not the figure in ghostanimation.
  engine().destroy(object());
}

void GhostLookUp::describe(Describe<GhostLookUp>& d) {
  d.field("Ghostljud", &GhostLookUp::Ghostljud)
      .field("ghostanimation", &GhostLookUp::ghostanimation)
      .field("activated", &GhostLookUp::activated);
}

// There is no once-only flag. A second entry within kRunFor starts the clip over and runs a second
// sequence; the first to finish destroys her and the other finds her gone. Later entries give only
// the sound.
void GhostRunScript::onTriggerEnter(Collider& other) {
  if (isPlayer(other)) startSequence(runOff());
}

Sequence GhostRunScript::runOff() {
  Animation* anim = cameo::figure(*this, ghostObject, "ghostObject");
  if (anim) cameo::playFromStart(*anim, "GhostRun2");
  soundHere(*this, Ghostljud);
  if (!anim) co_return;  // she has run off already
  co_await wait(kRunFor);
  cameo::destroyIfThere(*this, ghostObject);
}

void GhostRunScript::describe(Describe<GhostRunScript>& d) {
  d.field("ghostObject", &GhostRunScript::ghostObject).field("Ghostljud", &GhostRunScript::Ghostljud);
}

void GhostStartWalk::start() { componentOn<Animation>(object(), *this, "own object").play("GhostWalkForward"); }

void GhostEnding::start() {
  componentOn<Animation>(object(), *this, "own object").play(clip_);
  soundHere(*this, Ghostljud);
}

void HollowmayHead::start() { startSequence(giveBack()); }

Sequence HollowmayHead::giveBack() {
  soundHere(*this, headLjud);
  co_await wait(kGiveBackAfter);
  touchArea->setActive(true);
  hollowmay->setActive(true);
  // Last, because it takes this component away with its object; touchArea and hollowmay must be on
  // again by then.
  engine().destroy(object());
}

void HollowmayHead::describe(Describe<HollowmayHead>& d) {
  d.field("touchArea", &HollowmayHead::touchArea)
      .field("hollowmay", &HollowmayHead::hollowmay)
      .field("headLjud", &HollowmayHead::headLjud);
}

// Polls because the clip is started elsewhere. The flag is tested first, so the lookup stops once
// the look has begun.
void GhostHaveLook::update() {
  if (ghostlooked) return;
  if (!componentOn<Animation>(object(), *this, "own object").isPlaying("Ghostlook")) return;
  startSequence(haveLook());
}

Sequence GhostHaveLook::haveLook() {
  ghostlooked = true;  // first, so a fault below cannot make it act again
  object().setTag(vocab::tag::untagged);
  // The facing is worked out from the place obj has before the move; swapping these two lines
  // would give a different turn.
  obj->lookAt(Player->position());
  obj->setPosition(closerPlayer->position());
  co_await wait(kHideAfter);
  ghost->setActive(false);
}

void GhostHaveLook::describe(Describe<GhostHaveLook>& d) {
  d.field("ghostlooked", &GhostHaveLook::ghostlooked)
      .field("ghost", &GhostHaveLook::ghost)
      .field("Player", &GhostHaveLook::Player)
      .field("closerPlayer", &GhostHaveLook::closerPlayer)
      .field("obj", &GhostHaveLook::obj);
}

HM_COMPONENT(GhostLookUp);
HM_COMPONENT(GhostRunScript);
HM_COMPONENT(GhostStartWalk);
HM_COMPONENT(GhostEnd);
HM_COMPONENT(GhostEnd2);
HM_COMPONENT(HollowmayHead);
HM_COMPONENT(GhostHaveLook);
HM_COMPONENT(ToCloseGhost);
HM_COMPONENT(ToCloseGhost2);

}  // namespace hm
