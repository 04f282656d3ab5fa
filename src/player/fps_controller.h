#pragma once
// The first-person mover: reads the movement joystick every frame and moves the
// player's character mover over the ground with gravity, setting the pace of the
// head-bob and hand clips. Turning is the look control's.
#include "platform/core/component.h"

namespace hm {

struct NewJoystickScript;
class CharacterController;

struct FPSControllerNEW : Component {
  Ref<NewJoystickScript> joystick;
  float forwardSpeed = 0, backwardSpeed = 0, sidestepSpeed = 0;
  float inAirMultiplier = 0;
  Ref<SceneObject> footstepScriptHolder;  // carries Footsteps
  Ref<SceneObject> headBobAnimHolder;     // animation player with "HeadBobNy"
  Ref<SceneObject> playerHand;            // animation player with "PlayerHand"
  bool playerDead = false;                // set by the health component at death
  Ref<SceneObject> thisTransform;         // the own object, taken on the first frame
  Ref<CharacterController> character;     // taken on the first frame
  Vec3 velocity{0, 0, 0};                 // accumulated fall velocity

  // Declared; they take no part in the behaviour (there is no jumping).
  Ref<SceneObject> cameraPivot;
  float jumpSpeed = 0;
  Vec2 rotationSpeed{0, 0};
  float tiltPositiveYAxis = 0, tiltNegativeYAxis = 0, tiltXAxisMinimum = 0;
  Vec2 cameraVelocity{0, 0};
  bool canJump = false;
  float startingPitch = 0;
  Ref<SceneObject> audio;
  void OnEndGame() {}

  void start() override;
  void update() override;
  static void describe(Describe<FPSControllerNEW>& d);
};

}  // namespace hm
