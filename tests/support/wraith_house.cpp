/*
 * Loads the fixture once, keeps pointers to its three actors and their components, and lets a test
 * arrange them on the floor plan before stepping.
 */
#include "support/wraith_house.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_module.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace hm::test {

WraithHouse::WraithHouse() {
  EXPECT_TRUE(w.loadFixture("WraithHouse"));
  player = w.engine().findAny("Player");
  wraith = w.engine().findAny("Wraith");
  robot = w.engine().findAny("Robot");
  mover = wraith->getComponent<WraithMovement>();
  gun = robot->getComponent<RobotWeapon>();
  health = player->getComponent<PlayerHealth>();
}

void WraithHouse::place(float x, float z, float yaw, float wx, float wz) {
  player->setPosition({x, kPlayerY, z});
  player->setEulerAngles({0, yaw, 0});
  // Height comes from the mover's own constant, so callers give only x and z.
  wraith->setPosition({wx, WraithMovement::kHeight, wz});
  wraith->getComponent<Rigidbody>()->setVelocity({0, 0, 0});
  PhysicsWorld::of(w.engine()).syncTransforms();
}

// Counts from the start of the engine, so compare two readings to find new sounds.
int WraithHouse::sounds(const char* clip) { return w.engine().module<AudioModule>()->startedCount(clip); }

}  // namespace hm::test
