#pragma once
// Music that starts when an enemy sees the player and stops when it loses him.
// `FollowSound`, `BackgroundSound` and `musicFadeSpeed` take no part.
#include "audio/sound_bank.h"

namespace hm {

struct SoundEffectScript : SoundBank {
  Ref<AudioClip> FollowSound, BackgroundSound;
  float musicFadeSpeed = 1;
  bool fadeMusic = false;

  void EnemySeePlayer();
  void EnemyNotSeePlayer() { stopOwnSource(); }
  static void describe(Describe<SoundEffectScript>& d);
};

}  // namespace hm
