#pragma once
// Menu button sounds, each a one-shot at this component's position.
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace hm {

struct MenuButtonSounds : Component {
  Ref<AudioClip> buttonLjud, difficultyLjud;
  void buttonClick();
  void difficultyClick();
  static void describe(Describe<MenuButtonSounds>& d);
};

}  // namespace hm
