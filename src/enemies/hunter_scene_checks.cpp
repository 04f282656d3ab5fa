// What the scene checker looks for around the waypoint hunter:
// - the waypoints "Nav1" ... "Nav7" and the player, which it finds by name;
// - the hunter object itself: tagged "Enemy" (the door volumes react to that tag),
//   with a navigation agent, and hand colliders tagged "monsterHand" (they hurt the
//   player and wardrobes) and "monsterHandDoor" (they hurt doors) among its children;
// - every part and holder it names carries what the hunter calls on it, with the
//   clips it plays;
// - the eye alarms an object that carries an AIfollow;
// - the enemy switches' holders carry what the switches use on them.
#include <string>
#include <string_view>

#include "audio/fading_music.h"
#include "audio/roar_bank.h"
#include "enemies/ai_follow.h"
#include "enemies/enemy_switches.h"
#include "enemies/monster_sounds.h"
#include "enemies/npc_movement.h"
#include "enemies/robot_eyes.h"
#include "health/player_health.h"
#include "platform/audio/audio_source.h"
#include "platform/anim/animation_player.h"
#include "platform/base/text.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_check_registry.h"
#include "shell/scene_check_kit.h"
#include "shell/vocabulary.h"
#include "world/pick_up_object.h"

namespace hm {

namespace {
using checks::carries;
using checks::where;
using vocab::object::navWaypoints;

bool hasTaggedCollider(const SceneObject& o, std::string_view tag) {
  for (const Collider* c : o.getComponentsInChildren<Collider>(true))
    if (c->object().compareTag(tag)) return true;
  return false;
}

void needClips(const WaypointHunter& h, const Ref<SceneObject>& holder, const char* field,
               std::initializer_list<const char*> clips, const SceneReport& report) {
  carries<Animation>(h, holder, field, report);
  if (holder && holder->getComponent<Animation>())
    for (const char* clip : clips) checks::hasClip(h, holder.get(), field, clip, report);
}

void checkHunter(const WaypointHunter& h, const SceneReport& report) {
  const SceneObject& o = h.object();
  const std::string who = cat(h.typeName(), " on \"", o.path(), "\"");
  if (!o.compareTag(vocab::tag::enemy))
    report(cat(who, " is tagged \"", o.tag(), "\", not \"", vocab::tag::enemy,
               "\": doors and break zones will not see it"));
  if (!o.getComponent<NavMeshAgent>()) report(cat(who, " has no NavMeshAgent on its object"));
  for (const char* tag : {vocab::tag::monsterHand, vocab::tag::monsterHandDoor})
    if (!hasTaggedCollider(o, tag)) report(cat(who, " has no collider tagged \"", tag, "\" among its children"));

  carries<NPCMovement>(h, h.hollowmay, "hollowmay", report);
  needClips(h, h.animationHolder, "animationHolder", {"walk", "idle", "attack"}, report);
  needClips(h, h.monsterAnimHandDoor, "monsterAnimHandDoor", {"MonsterHitDoor"}, report);
  needClips(h, h.monsterHeadAnim, "monsterHeadAnim", {"MonsterHeadLook"}, report);
  carries<PlayBackgroundSound>(h, h.followSoundHolder, "followSoundHolder", report);
  carries<PLaySoundeffects>(h, h.roarSoundHolder, "roarSoundHolder", report);
  carries<FootstepSoundMonster>(h, h.FootstepSoundHolder, "FootstepSoundHolder", report);
  carries<monsterBreathing>(h, h.BreathingSoundHolder, "BreathingSoundHolder", report);
  if (auto* first = dynamic_cast<const AIfollow*>(&h)) carries<MusicFade>(h, first->musicHolder, "musicHolder", report);
}

void checkHunters(Engine& e, const SceneReport& report) {
  checks::forEach<WaypointHunter>(e, [&](const WaypointHunter& h) { checkHunter(h, report); });
  checks::forEach<RobotEyes>(
      e, [&](const RobotEyes& eye) { carries<AIfollow>(eye, eye.seePlayerAlarm, "seePlayerAlarm", report); });
}

void checkSwitches(Engine& e, const SceneReport& report) {
  checks::forEach<EnemyTakenOut>(e, [&](const EnemyTakenOut& c) {
    carries<PlayerHealth>(c, c.player, "player", report);
    carries<AudioSource>(c, c.soundEffect, "soundEffect", report);
  });
  checks::forEach<DisableandTeleportHollowmay>(e, [&](const DisableandTeleportHollowmay& c) {
    carries<PlayerHealth>(c, c.player, "player", report);
    carries<PickUpObject>(c, c.checkIfPlayerHavePhoto, "checkIfPlayerHavePhoto", report);
  });
  checks::forEach<EnemyOpenDoors>(e, [&](const EnemyOpenDoors& c) {
    carries<Animation>(c, c.doorAnimation, "doorAnimation", report);
    carries<NavMeshAgent>(c, c.enemy, "enemy", report);
  });
}
}  // namespace

HM_SCENE_CHECK("waypoint hunter", checkHunters);
HM_SCENE_CHECK("enemy switches", checkSwitches);
HM_SCENE_NEEDS(AIfollow, needObject(navWaypoints[0]), needObject(navWaypoints[1]), needObject(navWaypoints[2]),
               needObject(navWaypoints[3]), needObject(navWaypoints[4]), needObject(navWaypoints[5]),
               needObject(navWaypoints[6]), needObject(vocab::object::player));
HM_SCENE_NEEDS(AIfollow2, needObject(navWaypoints[0]), needObject(navWaypoints[1]), needObject(navWaypoints[2]),
               needObject(navWaypoints[3]), needObject(navWaypoints[4]), needObject(navWaypoints[5]),
               needObject(navWaypoints[6]), needObject(vocab::object::player));

}  // namespace hm
