#pragma once
// The GhostRoom fixture with its player and ghost at hand, for the tests of the
// ghost and what rides on her.
#include "enemies/npc_movement.h"
#include "health/player_health_own.h"
#include "platform/core/engine.h"
#include "support/harness.h"

namespace hm::test {

struct GhostRoom {
  TestWorld w;
  SceneObject* player = nullptr;
  SceneObject* ghost = nullptr;
  NPCMovement* npc = nullptr;
  PlayerHealthOwn* health = nullptr;

  GhostRoom();
  // Puts the player at `p` looking along yaw degrees, and the ghost at `g`, at rest.
  void place(Vec3 p, float yaw, Vec3 g);
};

}  // namespace hm::test
