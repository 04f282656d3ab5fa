#pragma once
// Small helpers for the sound tests: silent clips with names, holders with an audio
// source, and the record of sounds started.
#include <string>
#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "support/harness.h"

namespace hm::test {

inline AudioClip& makeClip(TestWorld& w, const std::string& name, float seconds = 1) {
  auto clip = AudioClip::silence(seconds, 1000);
  clip->setName(name);
  return *static_cast<AudioClip*>(w.engine().assets().adopt(AudioClip::kAssetKind, "test:" + name, std::move(clip)));
}

inline AudioModule& audio(TestWorld& w) { return *w.engine().module<AudioModule>(); }
inline const std::deque<StartedSound>& started(TestWorld& w) { return audio(w).startedSounds(); }

// An object with an audio source (not playing on awake) whose clip is `sourceClip`.
inline SceneObject& holderObject(TestWorld& w, const char* name, AudioClip* sourceClip = nullptr,
                                 Vec3 at = {0, 0, 0}) {
  SceneObject& o = w.object(name);
  o.setPosition(at);
  auto& s = w.add<AudioSource>(o);
  s.playOnAwake = false;
  s.clip = sourceClip;
  return o;
}

inline AudioSource& sourceOf(SceneObject& o) { return *o.getComponent<AudioSource>(); }

// The first logged line that contains `part`, or "".
inline std::string lineWith(TestWorld& w, const std::string& part) {
  for (const std::string& l : w.logLines())
    if (l.find(part) != std::string::npos) return l;
  return {};
}

}  // namespace hm::test
