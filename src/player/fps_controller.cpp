/*
 * Moves the player once per frame from the joystick's direction. update() turns the stick into a
 * level world direction, scales it by the pace for the dominant axis, adds gravity and passes the
 * sum to the character mover. On the way it drives Footsteps and the speeds of the head-bob and
 * hand clips. start() must come first, since it fetches the mover that update() uses without a
 * check.
 */
#include "player/fps_controller.h"

#include <cmath>
#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "player/footsteps.h"
#include "player/new_joystick.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

namespace {
constexpr const char* kHeadBob = "HeadBobNy";
constexpr const char* kHand = "PlayerHand";
const Vec3 kGravity{0, -9.81f, 0};
}  // namespace

void FPSControllerNEW::start() {
  thisTransform = &object();
  character = object().getComponent<CharacterController>();
  // Without a spawn object the player stays where the scene placed him.
  if (SceneObject* spawn = find(vocab::object::playerSpawn)) object().setPosition(spawn->position());
}

void FPSControllerNEW::update() {
  const float dt = time().deltaTime();
  const Vec2 in = joystick->inputDir;

  // 1. The stick's direction in the world, level, unit length (or zero).
  Vec3 d = object().transformDirection({in.x, 0, in.y});
  // Dropping the height before normalising keeps a tilted body from slowing the walk or pushing it
  // up or down.
  d.y = 0;
  d = normalizedOrZero(d);

  // 2. Stay upright; the yaw is the look control's.
  Vec3 e = object().eulerAngles();
  // Pitch is cleared first, and the angles are read back before roll is cleared.
  object().setEulerAngles({0, e.y, e.z});
  e = object().eulerAngles();
  object().setEulerAngles({e.x, e.y, 0});

  if (playerDead) {
    // 3. Dead: the mover is off, so nothing below moves the player any more.
    character->setEnabled(false);
    // The configured speeds are overwritten, not saved, so clearing playerDead later would not
    // bring them back.
    sidestepSpeed = forwardSpeed = backwardSpeed = 0;
    velocity = {0, 0, 0};
  } else {
    // 4. Walking pace from the stick's larger axis.
    const float ax = std::fabs(in.x), ay = std::fabs(in.y);
    auto setClipSpeeds = [&](float c) {
      componentOn<Animation>(headBobAnimHolder, *this, "headBobAnimHolder").setSpeed(kHeadBob, c);
      componentOn<Animation>(playerHand, *this, "playerHand").setSpeed(kHand, c);
    };
    // Strictly larger, so forward or backward wins only when it outweighs the sideways part. The
    // desktop diagonal of about (0.62, 0.78) lands here.
    if (ay > ax) {
      auto& steps = componentOn<Footsteps>(footstepScriptHolder, *this, "footstepScriptHolder");
      // walk() has to precede the flag: it starts the clip only if isWalking was already true from
      // an earlier frame.
      steps.walk();
      steps.isWalking = true;
      componentOn<Animation>(playerHand, *this, "playerHand").play(kHand);
      const float y = in.y;
      float s = 0, c = 0;
      bool row = true;
      // Since d has unit length, s becomes the actual speed. A stick at y = 0.5 moves at half of
      // forwardSpeed with clip speed 0.64; y = 0.8 already belongs to the full-speed row.
      // backwardSpeed applies only below -0.3.
      if (y > -0.3f && y < 0.4f) s = ay * forwardSpeed, c = 0.54f;
      else if (y >= 0.4f && y < 0.8f) s = ay * forwardSpeed, c = 0.64f;
      else if (y >= 0.8f && y < 1.5f) s = ay * forwardSpeed, c = 1.0f;
      else if (y > -1.5f && y < -0.3f) s = ay * backwardSpeed, c = 0.54f;
      else row = false;  // y exactly -0.3: unscaled, clip speeds kept
      if (row) {
        d *= s;
        setClipSpeeds(c);
      }
    } else if (ax > ay) {
      auto& steps = componentOn<Footsteps>(footstepScriptHolder, *this, "footstepScriptHolder");
      steps.walk();
      steps.isWalking = true;
      d *= ax * sidestepSpeed;
      setClipSpeeds(0.7f);
    } else if (in.y == 0) {
      // Reached only when both axes are 0, because the larger-axis cases are handled above.
      componentOn<Animation>(headBobAnimHolder, *this, "headBobAnimHolder").setSpeed(kHeadBob, 0);
      componentOn<Footsteps>(footstepScriptHolder, *this, "footstepScriptHolder").stopwalk();
      componentOn<Animation>(playerHand, *this, "playerHand").stop(kHand);
      d = {0, 0, 0};
    }
    // An exact diagonal: nothing is called and the direction stays unscaled.
  }

  // 5. Gravity, applied through the fall velocity and once more directly.
  CharacterController& mover = *character;
  // Reports the ground contact left by the previous move, as this frame's move comes later.
  if (!mover.isGrounded()) {
    velocity.y += kGravity.y * dt;
    // Scales sideways and forward motion only; at the default of 0 there is no steering in the
    // air.
    d.x *= inAirMultiplier;
    d.z *= inAirMultiplier;
  }
  // 6, 7.
  mover.move(dt * (d + velocity + kGravity));
  // Clears the fall speed on landing, so the next drop starts from zero.
  if (mover.isGrounded()) velocity = {0, 0, 0};
}

void FPSControllerNEW::describe(Describe<FPSControllerNEW>& d) {
  d.field("joystick", &FPSControllerNEW::joystick);
  d.field("forwardSpeed", &FPSControllerNEW::forwardSpeed).field("backwardSpeed", &FPSControllerNEW::backwardSpeed);
  d.field("sidestepSpeed", &FPSControllerNEW::sidestepSpeed);
  d.field("inAirMultiplier", &FPSControllerNEW::inAirMultiplier);
  d.field("footstepScriptHolder", &FPSControllerNEW::footstepScriptHolder);
  d.field("headBobAnimHolder", &FPSControllerNEW::headBobAnimHolder).field("playerHand", &FPSControllerNEW::playerHand);
  d.field("playerDead", &FPSControllerNEW::playerDead);
  // Taken on the first frame (own transform and mover); cameraPivot and audio are unused.
  d.field("thisTransform", &FPSControllerNEW::thisTransform).optional();
  d.field("character", &FPSControllerNEW::character).optional();
  d.field("velocity", &FPSControllerNEW::velocity);
  d.field("cameraPivot", &FPSControllerNEW::cameraPivot).optional().field("jumpSpeed", &FPSControllerNEW::jumpSpeed);
  d.field("rotationSpeed", &FPSControllerNEW::rotationSpeed);
  d.field("tiltPositiveYAxis", &FPSControllerNEW::tiltPositiveYAxis);
  d.field("tiltNegativeYAxis", &FPSControllerNEW::tiltNegativeYAxis);
  d.field("tiltXAxisMinimum", &FPSControllerNEW::tiltXAxisMinimum);
  d.field("cameraVelocity", &FPSControllerNEW::cameraVelocity).field("canJump", &FPSControllerNEW::canJump);
  d.field("startingPitch", &FPSControllerNEW::startingPitch).field("audio", &FPSControllerNEW::audio).optional();
  d.op("OnEndGame", &FPSControllerNEW::OnEndGame);
}

HM_COMPONENT(FPSControllerNEW);

}  // namespace hm
