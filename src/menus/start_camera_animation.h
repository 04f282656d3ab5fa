#pragma once
// The intro: after a short opening delay a camera flies through the house for 22 s
// (the clip "StartCameraAnim" on `cameraAnim`, which draws above the player's camera)
// while the play controls are hidden; a spider shows for 9 s on the way. Then the
// intro camera goes and the controls come back. `SkipIntro` ends it at once.
//
// It also owns the view pulse that a scare sets off (`changTheCameraView`): the main
// camera's field of view widens to 90 degrees while the player slows down, then
// narrows back to 60, where the player's walking speed is set to 3.2.
//
// The opening delay grows a counter by frame time x `fadeBlackSpeed` until it reaches
// 1; a speed of 0 or less (which the checker reports) gives no delay at all.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"

namespace hm {

struct StartCameraAnimation : Component {
  static constexpr const char* kClip = "StartCameraAnim";
  static constexpr float kFlightSeconds = 22;
  static constexpr float kSpiderSeconds = 9;
  static constexpr float kWideFov = 90;    // the pulse turns back here
  static constexpr float kNormalFov = 60;  // and ends here
  static constexpr float kSpeedAfterPulse = 3.2f;

  float fadeBlackSpeed = 0;
  Ref<SceneObject> cameraAnim;  // animation player with kClip
  Ref<SceneObject> spider;
  Ref<SceneObject> player;  // FPSControllerNEW
  Ref<SceneObject> optionButton, keyPlate, healthMeter, joystick, joystickRing, keyCounter;
  Ref<SceneObject> skipButton;
  bool skipButtonPressed = false;
  bool changTheCameraView = false;
  bool changTheCameraViewBack = false;
  float viewSpeed = 0, viewSpeed2 = 0;

  void start() override;
  void update() override;
  void SkipIntro();
  bool introRunning() const { return sequenceRunning(intro_); }
  static void describe(Describe<StartCameraAnimation>& d);

 private:
  Sequence introSequence();
  Sequence spiderWalk();
  void showControls();
  void removeSpider();
  void viewPulse();
  SequenceId intro_ = 0;
};

}  // namespace hm
