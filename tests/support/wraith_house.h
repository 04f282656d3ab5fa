#pragma once
// The WraithHouse fixture: an upper floor tagged "House" with the second ghost, a
// robot gun aimed at the east wall and a player carrying PlayerHealth.
#include "enemies/robot_weapon.h"
#include "enemies/wraith_movement.h"
#include "health/player_health.h"
#include "support/harness.h"

namespace hm::test {

struct WraithHouse {
  static constexpr float kFloorTop = 4.38f;
  static constexpr float kPlayerY = 5.28f;  // standing on the floor

  TestWorld w;
  SceneObject* player = nullptr;
  SceneObject* wraith = nullptr;
  SceneObject* robot = nullptr;
  WraithMovement* mover = nullptr;
  RobotWeapon* gun = nullptr;
  PlayerHealth* health = nullptr;

  WraithHouse();
  // The player at (x, standing height, z) looking along yaw degrees; the wraith at
  // (wx, her height, wz), at rest.
  void place(float x, float z, float yaw, float wx, float wz);
  int sounds(const char* clip);
};

}  // namespace hm::test
