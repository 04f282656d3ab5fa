#pragma once
// A gun's sounds: shooting loops the own source's clip; stopping ends the loop with
// the last-shot sound, once per burst. `vapenLjud` is not used (the source's clip is).
#include "audio/sound_bank.h"

namespace hm {

struct SoundEffects : SoundBank {
  Ref<AudioClip> vapenLjud, vapenLjudEnd, reloadLjud, clickLjud;
  bool slutSkjutande = false;  // a burst is sounding and wants its end sound

  void skjuter();
  void skjuterInte();
  void skjuterSlut();
  void reloadTheGun() { oneShot(reloadLjud); }
  void gunClick() { oneShot(clickLjud); }
  static void describe(Describe<SoundEffects>& d);
};

}  // namespace hm
