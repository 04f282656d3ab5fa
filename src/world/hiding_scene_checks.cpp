// What the scene checker looks for in the hiding places and breakable doors:
// - every holder a reference names carries what is called on it (the hunter's
//   AIfollow, the wardrobe's gardeOpenClosed and its two clips, the door control,
//   the door's health);
// - every volume has a trigger collider, or no entry ever reaches it;
// - the in-wardrobe door control starts hidden (shown, any touch anywhere would
//   shut the wardrobe from the other side of the house);
// - no door-health holder holds its own doors: it destroys itself, with everything
//   under it, shortly after the door breaks;
// - every door stop carries the navigation obstacle that keeps the hunter out of the
//   doorway until the door breaks (doors themselves are not part of the mesh).
#include <string>
#include <vector>

#include "enemies/ai_follow.h"
#include "platform/anim/animation_player.h"
#include "platform/base/text.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_check_registry.h"
#include "shell/scene_check_kit.h"
#include "world/door_break.h"
#include "world/door_health.h"
#include "world/hiding_volumes.h"
#include "world/hiding_wardrobe.h"

namespace hm {

namespace {

using checks::carries;
using checks::forEach;
using checks::where;

// The wardrobe: its tags component and both door clips on its animation player.
void isWardrobe(const Component& c, const Ref<SceneObject>& holder, const char* field, const SceneReport& report) {
  carries<gardeOpenClosed>(c, holder, field, report);
  if (!holder) return;
  const Animation* anim = holder->getComponent<Animation>();
  if (!anim) {
    report(cat(where(c, field), "names \"", holder->path(), "\", which has no Animation for the wardrobe's doors"));
    return;
  }
  for (const char* clip : {klickGardeCloseButton::kOpenClip, klickGardeCloseButton::kCloseClip})
    if (!anim->state(clip))
      report(cat(where(c, field), "names \"", holder->path(), "\", whose Animation has no clip \"", clip, "\""));
}

void checkHolders(Engine& e, const SceneReport& report) {
  forEach<HidingTrigger>(e, [&](auto& c) { carries<AIfollow>(c, c.monster, "monster", report); });
  forEach<breakDoorTrigger>(e, [&](auto& c) { carries<AIfollow>(c, c.monster, "monster", report); });
  forEach<BreakableDoor>(e, [&](auto& c) { carries<AIfollow>(c, c.monster, "monster", report); });
  forEach<gardeTriggerScript>(e, [&](auto& c) {
    carries<AIfollow>(c, c.monster, "monster", report);
    carries<klickGardeCloseButton>(c, c.closeGardeDoors, "closeGardeDoors", report);
    isWardrobe(c, c.triggerHolder, "triggerHolder", report);
  });
  forEach<gardeDoorHealth>(e, [&](auto& c) { carries<klickGardeCloseButton>(c, c.closeGardeDoors, "closeGardeDoors", report); });
  forEach<klickGardeCloseButton>(e, [&](auto& c) { isWardrobe(c, c.gardeDoors, "gardeDoors", report); });
  forEach<MonsterHandHitDoor>(e, [&](auto& c) { carries<DoorHealth>(c, c.doorHealthHolder, "doorHealthHolder", report); });
  forEach<monsterHandHitGardeDoor>(e, [&](auto& c) {
    carries<gardeDoorHealth>(c, c.doorHealthHolder, "doorHealthHolder", report);
  });
}

template <class C>
void needsTriggerVolume(Engine& e, const SceneReport& report) {
  forEach<C>(e, [&](const C& c) {
    for (const Collider* col : c.object().template getComponents<Collider>())
      if (col->isTrigger) return;
    report(cat(c.typeName(), " on \"", c.object().path(), "\" has no trigger collider, so nothing ever enters it"));
  });
}

void checkVolumes(Engine& e, const SceneReport& report) {
  needsTriggerVolume<HidingTrigger>(e, report);
  needsTriggerVolume<gardeTriggerScript>(e, report);
  needsTriggerVolume<breakDoorTrigger>(e, report);
  needsTriggerVolume<gardeDoorHealth>(e, report);
  needsTriggerVolume<MonsterHandHitDoor>(e, report);
  needsTriggerVolume<monsterHandHitGardeDoor>(e, report);
  needsTriggerVolume<DoorSmash>(e, report);
}

void checkDoorControlsStartHidden(Engine& e, const SceneReport& report) {
  forEach<klickGardeCloseButton>(e, [&](const klickGardeCloseButton& c) {
    if (c.object().activeSelf())
      report(cat("klickGardeCloseButton on \"", c.object().path(),
                 "\" is active at the start; it must be shown only while the player is in the wardrobe, "
                 "or every touch anywhere works the wardrobe's doors"));
  });
}

void checkHealthHolders(Engine& e, const SceneReport& report) {
  forEach<BreakableDoor>(e, [&](const BreakableDoor& c) {
    const SceneObject& holder = c.object();
    for (const BreakableDoor::Part& part : c.doorParts()) {
      const SceneObject* door = part.ref->get();
      if (!door || !door->isChildOf(holder)) continue;
      report(cat(c.typeName(), " on \"", holder.path(), "\" holds '", part.field, "' \"", door->path(),
                 "\" under it: the health object destroys itself and everything under it ", c.row().goneAfter,
                 " s after the door breaks, ", part.broken ? "so the broken door would vanish and leave the doorway empty"
                                                           : "and the door would go with it",
                 "; put the door beside the health object, not under it"));
    }
  });
}

void checkDoorStops(Engine& e, const SceneReport& report) {
  forEach<BreakableDoor>(e, [&](const BreakableDoor& c) {
    for (const BreakableDoor::Part& stop : c.doorStops()) {
      const SceneObject* o = stop.ref->get();
      if (!o || o->getComponentInChildren<NavMeshObstacle>(true)) continue;
      report(cat(where(c, stop.field), "names \"", o->path(),
                 "\", which has no NavMeshObstacle: nothing keeps the hunter out of the doorway, so it walks "
                 "through the shut door instead of breaking it"));
    }
  });
}

}  // namespace

HM_SCENE_CHECK("hiding and door-health holders", checkHolders);
HM_SCENE_CHECK("hiding and door-health volumes", checkVolumes);
HM_SCENE_CHECK("wardrobe door controls start hidden", checkDoorControlsStartHidden);
HM_SCENE_CHECK("door-health holders beside their doors", checkHealthHolders);
HM_SCENE_CHECK("door stops hold the hunter back", checkDoorStops);

}  // namespace hm
