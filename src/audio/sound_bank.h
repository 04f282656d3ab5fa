#pragma once
// The base of the sound holders' components: the three ways they play a clip, and
// the holder's own audio source. A holder without an audio source gets one warning
// naming it; after that, what would have played on it stays silent.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"

namespace hm {

class SoundBank : public Component {
 protected:
  // Once at the holder's position through play-clip-at-point; no handle is kept.
  void oneShot(const Ref<AudioClip>& clip);
  // Once on the own source, over whatever it plays.
  void onceOnOwnSource(const Ref<AudioClip>& clip);
  // The own source plays the clip assigned to it, from the beginning.
  void playOwnSource();
  // The own source plays `clip` from the beginning (it becomes the source's clip).
  void playOnOwnSource(const Ref<AudioClip>& clip);
  void stopOwnSource();

  // The audio source on this object, or null (warned once).
  AudioSource* ownSource();

 private:
  bool warnedNoSource_ = false;
};

}  // namespace hm
