/*
 * Steps the own source's volume each frame and starts the clips the fades work on. Outside calls
 * only set flags and start clips; update does the fading. soundPlaying means fading down in
 * MusicFade and FadeSound, but the hunt sound being on in PlayBackgroundSound, whose fadingDown
 * inverts the test.
 */
#include "audio/fading_music.h"

#include "platform/core/time.h"

namespace hm {

void FadingSound::update() {
  AudioSource* s = ownSource();
  if (!s) return;
  const float dt = time().deltaTime();
  // The down flag wins over fadingSound, so the methods that start a fade-up must also set
  // soundPlaying to its not-fading-down value.
  if (fadingDown()) {
    s->setVolume(s->volume() - ramp_.down * dt);
  } else if (fadingSound) {
    s->setVolume(s->volume() + ramp_.up * dt);
    // Tested after the step, so the volume can end slightly above upEnd. MusicFade takes about 3 s
    // from 0 to 0.3.
    if (s->volume() >= ramp_.upEnd) fadingSound = false;
  }
}

void MusicFade::musicFadeUp() {
  if (!soundPlaying) return;
  playOnOwnSource(endMusicPlaying ? EndMusic : backgroundMusic);
  soundPlaying = false;
  fadingSound = true;
}

// Leaves both fade flags alone, so a running fade carries on over the new clip. A later
// musicFadeUp then picks EndMusic.
void MusicFade::PlayEndMusic() {
  playOnOwnSource(EndMusic);
  endMusicPlaying = true;
}

void MusicFade::musicFadeUpEnd() {
  playOnOwnSource(DiaryMusic);
  soundPlaying = false;
  fadingSound = true;
}

void MusicFade::describe(Describe<MusicFade>& d) {
  d.field("backgroundMusic", &MusicFade::backgroundMusic)
      .field("EndMusic", &MusicFade::EndMusic)
      .field("DiaryMusic", &MusicFade::DiaryMusic)
      .field("soundPlaying", &MusicFade::soundPlaying)
      .field("fadingSound", &MusicFade::fadingSound)
      .field("endMusicPlaying", &MusicFade::endMusicPlaying)
      .op("musicFadeDown", &MusicFade::musicFadeDown)
      .op("musicFadeUp", &MusicFade::musicFadeUp)
      .op("PlayEndMusic", &MusicFade::PlayEndMusic)
      .op("musicFadeUpEnd", &MusicFade::musicFadeUpEnd);
}

// A call during the fade-down restarts the clip, at the volume reached so far.
void PlayBackgroundSound::monsterFollowSound() {
  if (soundPlaying) return;
  playOnOwnSource(monsterHunting);
  soundPlaying = true;
  fadingSound = true;
}

void PlayBackgroundSound::describe(Describe<PlayBackgroundSound>& d) {
  d.field("monsterHunting", &PlayBackgroundSound::monsterHunting)
      .field("soundPlaying", &PlayBackgroundSound::soundPlaying)
      .field("fadingSound", &PlayBackgroundSound::fadingSound)
      .op("monsterFollowSound", &PlayBackgroundSound::monsterFollowSound)
      .op("monsterFollowSoundStop", &PlayBackgroundSound::monsterFollowSoundStop);
}

// No guard here: each call restarts the clip, even in mid-fade.
void FadeSound::musicFadeUp() {
  playOwnSource();
  soundPlaying = false;
  fadingSound = true;
}

void FadeSound::describe(Describe<FadeSound>& d) {
  d.field("earthquakeSound", &FadeSound::earthquakeSound).optional()  // declared, unused
      .field("volume", &FadeSound::volume)
      .field("soundPlaying", &FadeSound::soundPlaying)
      .field("fadingSound", &FadeSound::fadingSound)
      .op("musicFadeUp", &FadeSound::musicFadeUp)
      .op("musicFadeDown", &FadeSound::musicFadeDown);
}

HM_COMPONENT(MusicFade);
HM_COMPONENT(PlayBackgroundSound);
HM_COMPONENT(FadeSound);

}  // namespace hm
