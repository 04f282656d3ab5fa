/*
 * Lets the player's path through trigger volumes steer the ghost. One volume switches its objects
 * on, another switches one off and sends the ghost away, and two floor markers store a height for
 * her. The handlers ignore colliders without the player tag and keep no state, so a repeated entry
 * does the same again.
 */
#include "enemies/hollowmay_triggers.h"

#include "enemies/npc_movement.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_check_registry.h"
#include "shell/vocabulary.h"

namespace hm {

namespace {
bool isPlayer(const Collider& other) { return other.object().compareTag(vocab::tag::player); }
}  // namespace

void HollowmayStartScript::onTriggerEnter(Collider& other) {
  if (!isPlayer(other)) return;
  hollowmayActive->setActive(true);
  hollowmayVisible->setActive(true);
}

void HollowmayStartScript::describe(Describe<HollowmayStartScript>& d) {
  d.field("hollowmayVisible", &HollowmayStartScript::hollowmayVisible)
      .field("hollowmayActive", &HollowmayStartScript::hollowmayActive);
}

void HollowmayStopScript::onTriggerEnter(Collider& other) {
  if (!isPlayer(other)) return;
  hollowmayActive->setActive(false);
  // A direct call on the component, so it runs even if the line above has just switched off the
  // object that carries it.
  hollowmayScript->Teleportaway();
}

void HollowmayStopScript::describe(Describe<HollowmayStopScript>& d) {
  d.field("hollowmayActive", &HollowmayStopScript::hollowmayActive)
      .field("hollowmayScript", &HollowmayStopScript::hollowmayScript);
}

void HollowmayDownFloor::onTriggerEnter(Collider& other) {
  // Entering only stores the height, -1 here and 2 in HollowmayUpperFloor; the marker entered last
  // decides the value.
  if (isPlayer(other)) hollowmayScript->teleportPositionY = kFloorY;
}

void HollowmayDownFloor::describe(Describe<HollowmayDownFloor>& d) {
  d.field("hollowmayScript", &HollowmayDownFloor::hollowmayScript);
}

void HollowmayUpperFloor::onTriggerEnter(Collider& other) {
  if (isPlayer(other)) hollowmayScript->teleportPositionY = kFloorY;
}

void HollowmayUpperFloor::describe(Describe<HollowmayUpperFloor>& d) {
  d.field("hollowmayScript", &HollowmayUpperFloor::hollowmayScript);
}

HM_COMPONENT(HollowmayStartScript);
HM_COMPONENT(HollowmayStopScript);
HM_COMPONENT(HollowmayDownFloor);
HM_COMPONENT(HollowmayUpperFloor);
// The handlers act on this tag alone, so a scene without it would leave the volumes with no
// effect; the four checks declare that need.
HM_SCENE_NEEDS(HollowmayStartScript, needTag(vocab::tag::player));
HM_SCENE_NEEDS(HollowmayStopScript, needTag(vocab::tag::player));
HM_SCENE_NEEDS(HollowmayDownFloor, needTag(vocab::tag::player));
HM_SCENE_NEEDS(HollowmayUpperFloor, needTag(vocab::tag::player));

}  // namespace hm
