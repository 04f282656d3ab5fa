#pragma once
// The stair ending, armed when the school photo is taken: the player entering this
// trigger loses his controls and falls down the stairs, the ghost shows herself on
// them, the screen fades to black and 31.5 s later the advertising flow takes over.
// Nothing stops a second entry from running it all again.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"

namespace hm {

class Image;
struct CameraFollowExample;

struct triggerEndStair : Component {
  Ref<SceneObject> playerStop;                  // "Main Camera", found on the first frame
  Ref<CameraFollowExample> playerStopscript;    // its look control, found on the first frame
  Ref<SceneObject> stopWalk;       // FPSControllerNEW
  Ref<SceneObject> playerHead;
  Ref<SceneObject> footsteps;      // Footsteps
  Ref<SceneObject> joystickReset;  // NewJoystickScript
  Ref<SceneObject> joystick, swipeMovement, OptionButton, keyCounter, healthBar;
  Ref<SceneObject> Hollowmay;
  Ref<SceneObject> fallAnimation;   // "PlayerFallStair"
  Ref<SceneObject> photoAnimation;  // "PhotoAnimation", "PhotoAnimation2"
  Ref<SceneObject> HollowmayStair;
  Ref<Image> blackScreenEnd;
  Ref<SceneObject> blackScreenEndLast;
  Ref<SceneObject> soundEffectsHolder;  // playSoundEffects
  Ref<SceneObject> gameController;      // PlayAds
  bool triggerInStairActivated = false;

  void start() override;
  void onTriggerEnter(Collider& other) override;
  static void describe(Describe<triggerEndStair>& d);

 private:
  Sequence stairSequence();
  Sequence fadeToBlack(float seconds);
};

}  // namespace hm
