/*
 * Plays the scream, the creak and the laughter; the first two remove their own trigger afterwards.
 */
#include "scares/sound_scares.h"

#include "audio/effect_banks.h"
#include "platform/audio/audio_source.h"
#include "shell/lookup.h"

namespace hm {

void SoundTriggerScream::entered() {
  if (!soundOn) startSequence(scream());
}

Sequence SoundTriggerScream::scream() {
  componentOn<PlaySounds>(soundHolder, *this, "soundHolder").hollowmayScream();
  // Raised only once the scream call has returned, so an entry that fails on its sound holder
  // leaves the trigger armed for the next one.
  soundOn = true;
  co_await wait(kGoneAfter);
  props::destroySelf(*this);
}

void SoundTriggerScream::describe(Describe<SoundTriggerScream>& d) {
  d.field("soundHolder", &SoundTriggerScream::soundHolder).field("soundOn", &SoundTriggerScream::soundOn);
}

void KnarrIHus::entered() {
  props::soundHere(*this, knarrLjud);
  props::destroySelf(*this);
}

void StartLaughingBaby::startLaugh() { componentOn<AudioSource>(object(), *this, "own object").play(); }

HM_COMPONENT(SoundTriggerScream);
HM_COMPONENT(KnarrIHus);
HM_COMPONENT(StartLaughingBaby);

}  // namespace hm
