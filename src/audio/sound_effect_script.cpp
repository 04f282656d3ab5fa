/*
 * Starts the own source's clip when told that an enemy sees the player; the counterpart call only
 * stops the source.
 */
#include "audio/sound_effect_script.h"

namespace hm {

// No guard against repeats: each call plays the clip from the beginning again.
void SoundEffectScript::EnemySeePlayer() {
  fadeMusic = true;
  playOwnSource();
  log("Music play");
}

void SoundEffectScript::describe(Describe<SoundEffectScript>& d) {
  d.field("FollowSound", &SoundEffectScript::FollowSound)
      .field("BackgroundSound", &SoundEffectScript::BackgroundSound)
      .field("musicFadeSpeed", &SoundEffectScript::musicFadeSpeed)
      .field("fadeMusic", &SoundEffectScript::fadeMusic)
      .op("EnemySeePlayer", &SoundEffectScript::EnemySeePlayer)
      .op("EnemyNotSeePlayer", &SoundEffectScript::EnemyNotSeePlayer);
}

HM_COMPONENT(SoundEffectScript);

}  // namespace hm
