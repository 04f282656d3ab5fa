#pragma once
// The robot gun's sound holder: shooting plays the audio source on this object (its
// clip and looping are the scene's), stopping stops it.
#include "audio/sound_bank.h"

namespace hm {

struct MachineGunScript : SoundBank {
  void shootSound() { playOwnSource(); }
  void StopshootSound() { stopOwnSource(); }
  static void describe(Describe<MachineGunScript>& d);
};

}  // namespace hm
