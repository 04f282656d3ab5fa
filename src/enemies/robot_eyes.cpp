/*
 * Casts one ray per frame and, when the first thing it meets is tagged as the player, writes two
 * flags on the hunter's AIfollow.
 */
#include "enemies/robot_eyes.h"

#include "enemies/ai_follow.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

void RobotEyes::update() {
  auto hit = PhysicsWorld::of(engine()).raycast(object().position(), object().forward(), kSightLength);
  if (!hit || robotIsDead || !hit->object || !hit->object->compareTag(vocab::tag::player)) return;
  AIfollow& hunter = componentOn<AIfollow>(seePlayerAlarm, *this, "seePlayerAlarm");
  // Both flags are rewritten on each frame of contact; losing sight of him changes nothing here.
  hunter.seePlayer = true;
  hunter.monsterSearch = false;
  log("See the Player");
}

void RobotEyes::describe(Describe<RobotEyes>& d) {
  d.field("seePlayerAlarm", &RobotEyes::seePlayerAlarm).field("robotIsDead", &RobotEyes::robotIsDead);
}

HM_COMPONENT(RobotEyes);

}  // namespace hm
