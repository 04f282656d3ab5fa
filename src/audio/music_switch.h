#pragma once
// The music holder's on/off switch (the speaker, pressSpeaker, calls it).
#include "audio/sound_bank.h"

namespace hm {

struct turnOnOffMusic : SoundBank {
  void musicOn() { playOwnSource(); }
  void musicOff() { stopOwnSource(); }
  static void describe(Describe<turnOnOffMusic>& d);
};

}  // namespace hm
