/*
 * Plays clips either at the holder's position, which needs no audio source, or on the source that
 * ownSource finds. Helpers of the second kind play nothing when it returns null.
 */
#include "audio/sound_bank.h"

#include "platform/core/engine.h"
#include "platform/base/text.h"

namespace hm {

// Looked up anew on each call, so a source added later is found; the warning flag is not reset.
AudioSource* SoundBank::ownSource() {
  if (AudioSource* s = getComponent<AudioSource>()) return s;
  if (!warnedNoSource_)
    engine().log().warning(cat(typeName(), " on \"", object().path(), "\": no AudioSource on the object; its sounds stay silent"));
  warnedNoSource_ = true;
  return nullptr;
}

void SoundBank::oneShot(const Ref<AudioClip>& clip) { playClipAtPoint(engine(), &*clip, object().position()); }

void SoundBank::onceOnOwnSource(const Ref<AudioClip>& clip) {
  AudioClip& c = *clip;
  if (AudioSource* s = ownSource()) s->playOneShot(&c);
}

void SoundBank::playOwnSource() {
  if (AudioSource* s = ownSource()) s->play();
}

void SoundBank::playOnOwnSource(const Ref<AudioClip>& clip) {
  AudioClip& c = *clip;
  if (AudioSource* s = ownSource()) {
    s->clip = &c;
    s->play();
  }
}

void SoundBank::stopOwnSource() {
  if (AudioSource* s = ownSource()) s->stop();
}

}  // namespace hm
