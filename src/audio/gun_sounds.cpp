/*
 * Runs a burst as a looping clip closed by a one-shot. slutSkjutande links the calls: skjuter
 * raises it, and skjuterSlut plays the end sound and lowers it.
 */
#include "audio/gun_sounds.h"

namespace hm {

void SoundEffects::skjuter() {
  if (AudioSource* s = ownSource()) {
    s->loop = true;
    s->play();
  }
  slutSkjutande = true;
}

// The source is stopped on each call, but the end sound needs the raised flag, so repeated calls
// between bursts add no sound.
void SoundEffects::skjuterInte() {
  stopOwnSource();
  skjuterSlut();
}

void SoundEffects::skjuterSlut() {
  if (!slutSkjutande) return;
  oneShot(vapenLjudEnd);
  slutSkjutande = false;
}

void SoundEffects::describe(Describe<SoundEffects>& d) {
  d.field("vapenLjud", &SoundEffects::vapenLjud).optional()  // the own source's clip plays
      .field("vapenLjudEnd", &SoundEffects::vapenLjudEnd)
      .field("reloadLjud", &SoundEffects::reloadLjud)
      .field("clickLjud", &SoundEffects::clickLjud)
      .field("slutSkjutande", &SoundEffects::slutSkjutande)
      .op("skjuter", &SoundEffects::skjuter)
      .op("skjuterInte", &SoundEffects::skjuterInte)
      .op("skjuterSlut", &SoundEffects::skjuterSlut)
      .op("reloadTheGun", &SoundEffects::reloadTheGun)
      .op("gunClick", &SoundEffects::gunClick);
}

HM_COMPONENT(SoundEffects);

}  // namespace hm
