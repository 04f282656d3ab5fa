/*
 * Moves the body once per physics step: input sets the velocity on the ground, gravity changes it,
 * and the move's collision flags decide whether the next step may steer or jump.
 */
#include "player/player_controller.h"

#include "platform/base/input.h"
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "shell/lookup.h"

namespace hm {

void PlayerController::fixedUpdate() {
  CharacterController& mover = componentOn<CharacterController>(object(), *this, "character");
  const float dt = time().deltaTime();
  // In the air moveDir carries over, so a jump keeps its take-off direction.
  if (grounded) {
    const Quat yaw = angleAxis(object().eulerAngles().y, axis::up);
    moveDir = rotate(yaw, Vec3(input().axis("Horizontal"), 0, input().axis("Vertical"))) * speed;
    if (input().button("Jump")) moveDir.y = jumpSpeed;
  }
  // With gravity 20 and a 0.02 s step this takes 0.4 off the upward speed.
  moveDir.y -= gravity * dt;
  grounded = (mover.move(moveDir * dt) & CollisionFlags::Below) != 0;
}

void PlayerController::describe(Describe<PlayerController>& d) {
  d.field("speed", &PlayerController::speed).field("jumpSpeed", &PlayerController::jumpSpeed);
  d.field("gravity", &PlayerController::gravity);
}

HM_COMPONENT(PlayerController);

}  // namespace hm
