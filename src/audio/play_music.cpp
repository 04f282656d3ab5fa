/*
 * Moves the own source's volume by one step per call, so a fade lasts only as long as its caller
 * keeps calling.
 */
#include "audio/play_music.h"

#include "platform/core/time.h"

namespace hm {

void PlayMusic::fadeUp() {
  // Frame time scales the step: a 0.02 s frame adds 0.008.
  if (AudioSource* s = ownSource()) s->setVolume(s->volume() + 0.4f * time().deltaTime());
}

void PlayMusic::fadeDown() {
  if (AudioSource* s = ownSource()) s->setVolume(s->volume() - 0.2f * time().deltaTime());
}

void PlayMusic::describe(Describe<PlayMusic>& d) {
  d.field("screenSound", &PlayMusic::screenSound).optional()  // declared, unused
      .field("volume", &PlayMusic::volume)
      .op("fadeUp", &PlayMusic::fadeUp)
      .op("fadeDown", &PlayMusic::fadeDown)
      .op("stopAudio", &PlayMusic::stopAudio);
}

HM_COMPONENT(PlayMusic);

}  // namespace hm
