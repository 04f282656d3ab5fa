#pragma once
// The parts of a play scene the automatic player steers by: the player and his
// mover, the two on-screen controls, his health, the camera, and the tap components
// with their progress, and the intro flight that holds the controls back. Found once
// per scene and checked for life every frame.
#include "platform/core/life.h"

namespace hm {
class Camera;
class CharacterController;
class Engine;
class OnScreenJoystick;
class SceneObject;
struct CameraFollowExample;
struct CountKeys;
struct CountProppar;
struct FPSControllerNEW;
struct NewJoystickScript;
struct OpenDoor;
struct PickUpObject;
struct PlayerHealth;
struct PlayerHealthOwn;
struct StartCameraAnimation;
struct triggerEndStair;
}  // namespace hm

namespace hm::autoplay {

struct Rig {
  const SceneObject* player = nullptr;
  const FPSControllerNEW* mover = nullptr;
  const CharacterController* body = nullptr;
  const NewJoystickScript* moveStick = nullptr;
  const CameraFollowExample* look = nullptr;
  const OnScreenJoystick* lookStick = nullptr;
  const PlayerHealthOwn* health = nullptr;  // the house's
  const PlayerHealth* hunted = nullptr;     // the hunter levels' (the school)
  const OpenDoor* openDoor = nullptr;
  const PickUpObject* pickUp = nullptr;
  const CountProppar* fuses = nullptr;
  const CountKeys* keys = nullptr;
  const triggerEndStair* stairEnd = nullptr;
  const StartCameraAnimation* intro = nullptr;  // the scene's intro flight, if it has one
  LifeRef life;  // the player's

  // A play scene: a player with a mover.
  bool valid() const { return player && mover && life.alive(); }
  // Health left and whether the death sequence has begun, from whichever health he has.
  float healthLeft() const;
  bool dying() const;
  const Camera* camera(const Engine& engine) const;
};

// Looks the rig up in the running scene (active or not; a part may be missing).
Rig findRig(const Engine& engine);

}  // namespace hm::autoplay
