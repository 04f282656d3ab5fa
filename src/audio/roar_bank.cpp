/*
 * Plays two roars, each held back by its own flag once it has sounded. roarOnce takes the flag by
 * reference, so one body serves both.
 */
#include "audio/roar_bank.h"

namespace hm {

void PLaySoundeffects::roarOnce(const Ref<AudioClip>& clip, bool& guard) {
  AudioSource* own = ownSource();
  // A missing own source counts as not playing. The roar goes through oneShot, not the own source,
  // so it does not block the other roar.
  if (guard || (own && own->isPlaying())) return;
  oneShot(clip);
  guard = true;
}

void PLaySoundeffects::playRoar() { roarOnce(monsterRoarLjud, soundPlaying); }
void PLaySoundeffects::playRoar2() { roarOnce(monsterRoarLjud2, soundPlaying2); }

void PLaySoundeffects::describe(Describe<PLaySoundeffects>& d) {
  d.field("monsterRoarLjud", &PLaySoundeffects::monsterRoarLjud)
      .field("monsterRoarLjud2", &PLaySoundeffects::monsterRoarLjud2)
      .field("soundPlaying", &PLaySoundeffects::soundPlaying)
      .field("soundPlaying2", &PLaySoundeffects::soundPlaying2)
      .op("playRoar", &PLaySoundeffects::playRoar)
      .op("playRoar2", &PLaySoundeffects::playRoar2);
}

HM_COMPONENT(PLaySoundeffects);

}  // namespace hm
