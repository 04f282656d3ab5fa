#pragma once
// The made-it ending: from the first frame of its object the controls go, the end
// sound plays, 4 s later the "you made it" text shows, 4 s after that the screen goes
// black, and 6 s later the menu loads: 14 s in all.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"

namespace hm {

class AudioClip;

struct HollowmayEndScript : Component {
  static constexpr float kTextAfter = 4;
  static constexpr float kBlackAfter = 4;  // after the text
  static constexpr float kMenuAfter = 6;   // after the black

  Ref<AudioClip> endLjud;
  Ref<SceneObject> youMadeItText, fadeBlack, joystick, joystickRing;

  void start() override;
  static void describe(Describe<HollowmayEndScript>& d);

 private:
  Sequence madeIt();
  Sequence toMenu();
};

}  // namespace hm
