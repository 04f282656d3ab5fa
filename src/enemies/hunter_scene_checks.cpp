// What the scene checker looks for around the waypoint hunter:
// - the waypoints "Nav1" ... "Nav7" and the player, which it finds by name;
// - the hunter object itself: tagged "Enemy" (the door volumes react to that tag),
//   with a navigation agent, and hand colliders tagged "monsterHand" (they hurt the
//   player and wardrobes) and "monsterHandDoor" (they hurt doors) among its children;
// - every part and holder it names carries what the hunter calls on it, with the
//   clips it plays;
// - the eye alarms an object that carries an AIfollow.
#include <string>
#include <string_view>

#include "audio/fading_music.h"
#include "audio/roar_bank.h"
#include "enemies/ai_follow.h"
#include "enemies/monster_sounds.h"
#include "enemies/npc_movement.h"
#include "enemies/robot_eyes.h"
#include "platform/anim/animation_player.h"
#include "platform/base/text.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_check_registry.h"
#include "shell/vocabulary.h"

namespace hm {

namespace {
using vocab::object::navWaypoints;

bool hasTaggedCollider(const SceneObject& o, std::string_view tag) {
  for (const Collider* c : o.getComponentsInChildren<Collider>(true))
    if (c->object().compareTag(tag)) return true;
  return false;
}

// `who` names the hunter and the field; unset fields are reported by the loader.
template <class T>
bool carries(const Ref<SceneObject>& holder, const std::string& who, const SceneReport& report) {
  const SceneObject* o = holder.get();
  if (!o) return false;
  if (o->getComponent<T>()) return true;
  report(cat(who, ": \"", o->path(), "\" has no ", componentType<T>().name));
  return false;
}

void needClips(const Ref<SceneObject>& holder, std::initializer_list<const char*> clips, const std::string& who,
               const SceneReport& report) {
  if (!carries<Animation>(holder, who, report)) return;
  const Animation& anim = *holder->getComponent<Animation>();
  for (const char* clip : clips)
    if (!anim.state(clip)) report(cat(who, ": the Animation of \"", holder->path(), "\" has no clip \"", clip, "\""));
}

void checkHunter(const WaypointHunter& h, const SceneReport& report) {
  const SceneObject& o = h.object();
  const std::string who = cat(h.typeName(), " on \"", o.path(), "\"");
  if (!o.compareTag(vocab::tag::enemy))
    report(cat(who, " is tagged \"", o.tag(), "\", not \"", vocab::tag::enemy, "\": doors and break zones will not see it"));
  if (!o.getComponent<NavMeshAgent>()) report(cat(who, " has no NavMeshAgent on its object"));
  for (const char* tag : {vocab::tag::monsterHand, vocab::tag::monsterHandDoor})
    if (!hasTaggedCollider(o, tag)) report(cat(who, " has no collider tagged \"", tag, "\" among its children"));

  carries<NPCMovement>(h.hollowmay, who + " hollowmay", report);
  needClips(h.animationHolder, {"walk", "idle", "attack"}, who + " animationHolder", report);
  needClips(h.monsterAnimHandDoor, {"MonsterHitDoor"}, who + " monsterAnimHandDoor", report);
  needClips(h.monsterHeadAnim, {"MonsterHeadLook"}, who + " monsterHeadAnim", report);
  carries<PlayBackgroundSound>(h.followSoundHolder, who + " followSoundHolder", report);
  carries<PLaySoundeffects>(h.roarSoundHolder, who + " roarSoundHolder", report);
  carries<FootstepSoundMonster>(h.FootstepSoundHolder, who + " FootstepSoundHolder", report);
  carries<monsterBreathing>(h.BreathingSoundHolder, who + " BreathingSoundHolder", report);
  if (auto* first = dynamic_cast<const AIfollow*>(&h)) carries<MusicFade>(first->musicHolder, who + " musicHolder", report);
}

void checkHunters(Engine& e, const SceneReport& report) {
  for (auto& o : e.objects()) {
    if (o->destroyed()) continue;
    for (const WaypointHunter* h : o->getComponents<WaypointHunter>()) checkHunter(*h, report);
    for (const RobotEyes* eye : o->getComponents<RobotEyes>())
      carries<AIfollow>(eye->seePlayerAlarm, cat("RobotEyes on \"", o->path(), "\" seePlayerAlarm"), report);
  }
}
}  // namespace

HM_SCENE_CHECK("waypoint hunter", checkHunters);
HM_SCENE_NEEDS(AIfollow, needObject(navWaypoints[0]), needObject(navWaypoints[1]), needObject(navWaypoints[2]),
               needObject(navWaypoints[3]), needObject(navWaypoints[4]), needObject(navWaypoints[5]),
               needObject(navWaypoints[6]), needObject(vocab::object::player));
HM_SCENE_NEEDS(AIfollow2, needObject(navWaypoints[0]), needObject(navWaypoints[1]), needObject(navWaypoints[2]),
               needObject(navWaypoints[3]), needObject(navWaypoints[4]), needObject(navWaypoints[5]),
               needObject(navWaypoints[6]), needObject(vocab::object::player));

}  // namespace hm
