/*
 * Loads the fixture once and keeps raw pointers into its scene, which place then uses to set up
 * each situation.
 */
#include "support/ghost_room.h"

#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace hm::test {

GhostRoom::GhostRoom() {
  EXPECT_TRUE(w.loadFixture("GhostRoom"));
  player = w.engine().findAny("Player");
  ghost = w.engine().findAny("Hollowmay");
  npc = ghost->getComponent<NPCMovement>();
  health = player->getComponent<PlayerHealthOwn>();
}

void GhostRoom::place(Vec3 p, float yaw, Vec3 g) {
  player->setPosition(p);
  player->setEulerAngles({0, yaw, 0});
  ghost->setPosition(g);
  // Speed left from earlier steps would carry the ghost off its new spot.
  ghost->getComponent<Rigidbody>()->setVelocity({0, 0, 0});
  PhysicsWorld::of(w.engine()).syncTransforms();
}

}  // namespace hm::test
