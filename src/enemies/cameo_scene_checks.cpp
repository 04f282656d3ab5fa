// What the scene checker looks for around the ghost's short appearances: the holders
// carry what is called on them, and every figure has the clip it is made to play
// (a figure playing its default clip has one set).
#include <initializer_list>

#include "audio/effect_banks.h"
#include "enemies/crawl_attack.h"
#include "enemies/ghost_cameos.h"
#include "enemies/hollowmay_cameos.h"
#include "enemies/hollowmay_mom.h"
#include "health/player_health.h"
#include "platform/anim/animation_player.h"
#include "platform/scene/scene_check_registry.h"
#include "player/fps_controller.h"
#include "shell/scene_check_kit.h"
#include "shell/vocabulary.h"

namespace hm {

namespace {
using checks::carries;
using checks::forEach;
using checks::where;

// `clip` null: the figure's default clip.
void needClip(const Component& c, const Ref<SceneObject>& holder, const char* field, const char* clip,
              const SceneReport& report) {
  // Turns the reference into the plain pointer hasClip takes; the figures that play on themselves
  // call hasClip directly with their own object.
  checks::hasClip(c, holder.get(), field, clip, report);
}

// Clip names such as "ghostlookup" and "GhostRun2" are repeated here from the code that plays
// them, so a clip renamed there has to be renamed here too, or the check looks for the old one.
void checkCameos(Engine& e, const SceneReport& report) {
  forEach<HollowmayStandScript>(e, [&](const HollowmayStandScript& c) {
    carries<PlaySounds>(c, c.soundHolder, "soundHolder", report);
    needClip(c, c.animationHolder, "animationHolder", "turnaround", report);
  });
  // Shared by the three passing figures below. Each hands in the clip of its own kRow, so the
  // check follows a change of the row by itself.
  auto passing = [&](const PassingFigure& c, const char* clip) {
    carries<PlaySounds>(c, c.soundHolder, "soundHolder", report);
    needClip(c, c.animationHolder, "animationHolder", clip, report);
  };
  forEach<HollowmayWalk>(e, [&](const HollowmayWalk& c) { passing(c, HollowmayWalk::kRow.clip); });
  forEach<HollowmayDoor>(e, [&](const HollowmayDoor& c) { passing(c, HollowmayDoor::kRow.clip); });
  forEach<HollowmayArm>(e, [&](const HollowmayArm& c) { passing(c, HollowmayArm::kRow.clip); });
  forEach<HollowmayTriggerScript>(e, [&](const HollowmayTriggerScript& c) {
    needClip(c, c.animationHolder, "animationHolder", "HollowmayHeadAnim2", report);
  });
  // GhostLookUp and GhostRunScript play their sound straight from an AudioClip reference, so there
  // is no sound holder to check, only the clip of the figure.
  forEach<GhostLookUp>(e, [&](const GhostLookUp& c) {
    needClip(c, c.ghostanimation, "ghostanimation", "ghostlookup", report);
  });
  forEach<GhostRunScript>(e, [&](const GhostRunScript& c) {
    needClip(c, c.ghostObject, "ghostObject", "GhostRun2", report);
  });
  forEach<HollowmayMomAttack>(e, [&](const HollowmayMomAttack& c) {
    carries<SeeHollowmayMom>(c, c.playerScript, "playerScript", report);
    needClip(c, c.hollowmayMom, "hollowmayMom", "Take 001", report);
  });
  forEach<ActivateBabyAndHollowmay>(
      e, [&](const ActivateBabyAndHollowmay& c) { carries<PlayerHealth>(c, c.player, "player", report); });
  // The attack looks this controller up twice, to switch it off and to switch it on again, so it
  // is required. The health components are not: playerDied() accepts a player without them.
  forEach<HollowmayCrawlAttackEnd>(e, [&](const HollowmayCrawlAttackEnd& c) {
    carries<FPSControllerNEW>(c, c.stopMovement, "stopMovement", report);
  });
  // Figures that play a clip on themselves.
  auto own = [&](const Component& c, const char* clip) { checks::hasClip(c, &c.object(), "own object", clip, report); };
  forEach<GhostStartWalk>(e, [&](const GhostStartWalk& c) { own(c, "GhostWalkForward"); });
  forEach<GhostEnd>(e, [&](const GhostEnd& c) { own(c, "ghostEnd"); });
  forEach<GhostEnd2>(e, [&](const GhostEnd2& c) { own(c, "GhostCrawlEnd"); });
  // GhostHaveLook does not start this clip; it polls until "Ghostlook" is playing. On a figure
  // without the clip its look would never begin.
  forEach<GhostHaveLook>(e, [&](const GhostHaveLook& c) { own(c, "Ghostlook"); });
}
}  // namespace

HM_SCENE_CHECK("ghost cameo holders and clips", checkCameos);
// The types listed from here on need an object with the player tag in the scene. GhostLookUp and
// GhostRunScript, for example, ignore any other collider and would never fire without it. The
// crawl attack and the figures that play on themselves do not test for the player, so they are not
// listed.
HM_SCENE_NEEDS(HollowmayStandScript, needTag(vocab::tag::player));
HM_SCENE_NEEDS(HollowmayWalk, needTag(vocab::tag::player));
HM_SCENE_NEEDS(HollowmayDoor, needTag(vocab::tag::player));
HM_SCENE_NEEDS(HollowmayArm, needTag(vocab::tag::player));
HM_SCENE_NEEDS(HollowmayTriggerScript, needTag(vocab::tag::player));
HM_SCENE_NEEDS(GhostLookUp, needTag(vocab::tag::player));
HM_SCENE_NEEDS(GhostRunScript, needTag(vocab::tag::player));
HM_SCENE_NEEDS(HollowmayMomAttack, needTag(vocab::tag::player));
HM_SCENE_NEEDS(ActivateBabyAndHollowmay, needTag(vocab::tag::player));

}  // namespace hm
