#pragma once
// The look control: the look joystick yaws the player and pitches the head at rates
// set by the look sensitivity (750 degrees per second of yaw and 375 of pitch at
// full deflection with sensitivity 150); the pitch stays within -80..80. On a desktop
// the turning keys (desktop_keys.h) turn too, while the look control is on screen.
#include "platform/core/component.h"

namespace hm {

class OnScreenJoystick;
struct saveSensitivityData;

struct CameraFollowExample : Component {
  Ref<OnScreenJoystick> RotateJoystick;
  Ref<SceneObject> player;
  Ref<SceneObject> playerHead;
  Ref<SceneObject> senseHolder;   // carries saveSensitivityData
  Ref<SceneObject> playerActive;  // pitching only while this object is active
  float YawSpeed = 10;
  float PitchSpeed = 10;
  float rotationx = 0;
  Ref<saveSensitivityData> SensData;  // taken from senseHolder on the first frame
  // Declared, unused.
  float Pitch = 0, yaw = 0, clampedRotation = 0;
  bool touching = false, test = false;

  void start() override;
  void update() override;
  static void describe(Describe<CameraFollowExample>& d);
};

}  // namespace hm
