#pragma once
// The exit door (reach 2): without all eight book pages a tap plays the locked sound
// and shows a notice; with them the first tap wins: the figures and controls go, the
// screen goes black, the end text follows 1 s later, the door's collider is removed,
// and from then on the music and sounds are faded down every frame.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"

namespace hm {

class AudioClip;

struct ClickExitDoor : Component {
  static constexpr float kReach = 2;
  static constexpr float kEndTextDelay = 1;

  Ref<SceneObject> pages;  // countBookPages
  Ref<SceneObject> NotExitYetSkylt;
  Ref<AudioClip> headDoorLocked;
  Ref<SceneObject> hollowmay, mom, baby;
  Ref<SceneObject> joystick, joystickRing, swipeArea, optionButton, healthBar, keyTexture, pagesTexture;
  Ref<SceneObject> blackScreen;
  Ref<SceneObject> player;  // Footsteps
  Ref<SceneObject> screenSoundHolder, screenSoundHolder2, screenSoundHolder3;  // PlayMusic, MusicFade, PlayBackgroundSound
  Ref<SceneObject> endTextSkylt;
  Ref<SceneObject> doorCollider;
  bool fadeOK = false;

  void update() override;
  static void describe(Describe<ClickExitDoor>& d);

 private:
  void tapped(SceneObject& hit);
  void win();
  void fadeSounds();
  Sequence endText();
};

}  // namespace hm
