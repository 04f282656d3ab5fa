#pragma once
// The second ghost figure: the roaming ghost's sight rules with these differences.
// - She reports to the player's PlayerHealth: the blood drains one frame's worth on
//   each frame she is seen with a clear line in the near or middle band (at the
//   health's own rate, whatever the band), and refills while she is not.
// - Her height is held at `holdHeight` (x and z kept, no vertical speed), and each
//   frame she first turns towards the player by at most rotateSpeed degrees a second.
// - The player's view cone alone decides whether she counts as seen: walls do not
//   hide her, so she freezes behind one; the sight lines still decide the damage.
// - Floors and walls tagged "House" carry her, her feelers ignore them, and the
//   reappearance behind the player stands on them (raised by teleportPositionY).
// - She is parked at a random point of the teleportPosition rectangle, and her first
//   reappearance check comes after 25 s.
#include "enemies/npc_movement.h"

namespace hm {

struct PlayerHealth;

using NPCS = NPC;  // her states, the same values as the roaming ghost's

struct WraithMovement : NPCMovement {
  static constexpr float kHeight = 5.368045f;
  static constexpr float kFirstTeleportAfter = 25;

  Ref<PlayerHealth> playerHealthScript;  // the player's (hides the roaming ghost's PlayerHealthOwn)
  float rotateSpeed = 2;                 // degrees a second towards the player
  float holdHeight = kHeight;
  float firstTeleport = kFirstTeleportAfter;
  // Declared; no behaviour uses them.
  Ref<SceneObject> wraithAnim, playerRight, playerLeft, wraithRenderer;

  void update() override;
  void TeleportEnemy() override;
  void CheckIfVisible() override;
  void Teleportaway() override;

  static void describe(Describe<WraithMovement>& d);

 protected:
  float firstTeleportDelay() const override { return firstTeleport; }
  const char* groundTag() const override;
  void takeHealthFrom(SceneObject& player) override;
  void notHurt() override;
  void seenFar() override;
  void seenNear(float d2) override;
  void seenMiddle(float d2) override;

 private:
  void holdAtHeight();
  void standAndDrain(bool turnFirst, const char* line);
};

}  // namespace hm
