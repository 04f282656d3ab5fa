#pragma once
// A keyboard mover for a body with a character mover, run every physics step: on the
// ground it walks by the axes "Horizontal" and "Vertical" (turned by the body's yaw)
// at `speed` and jumps at `jumpSpeed` while "Jump" is held; gravity pulls it down.
#include "platform/core/component.h"

namespace hm {

struct PlayerController : Component {
  float speed = 6;
  float jumpSpeed = 8;
  float gravity = 20;

  void fixedUpdate() override;
  static void describe(Describe<PlayerController>& d);

 private:
  Vec3 moveDir{0, 0, 0};
  bool grounded = false;
};

}  // namespace hm
