#pragma once
// The hunter's roars. Each sounds once until the hunter clears its flag (soundPlaying
// at the end of a hunt, soundPlaying2 at the start of an attack), and never while the
// holder's own source is playing.
#include "audio/sound_bank.h"

namespace hm {

struct PLaySoundeffects : SoundBank {
  Ref<AudioClip> monsterRoarLjud, monsterRoarLjud2;
  bool soundPlaying = false;
  bool soundPlaying2 = false;

  void playRoar();
  void playRoar2();
  static void describe(Describe<PLaySoundeffects>& d);

 private:
  void roarOnce(const Ref<AudioClip>& clip, bool& guard);
};

}  // namespace hm
