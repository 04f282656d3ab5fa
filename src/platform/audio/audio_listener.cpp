/*
 * Keeps the audio module's current listener in step with listeners being enabled and disabled; the
 * first one holds the place until it is disabled.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"

namespace hm {

HM_COMPONENT(AudioListener);

void AudioListener::onEnable() {
  if (auto* m = engine().module<AudioModule>(); m && !m->listener()) m->setListener(this);
}

// Another enabled listener takes over, if the scene has one.
void AudioListener::onDisable() {
  auto* m = engine().module<AudioModule>();
  if (!m || m->listener() != this) return;
  // Cleared before the search, so the module keeps no disabled listener when no replacement
  // exists.
  m->setListener(nullptr);
  for (AudioListener* other : engine().findComponents<AudioListener>())
    if (other != this && other->isActiveAndEnabled()) {
      m->setListener(other);
      break;
    }
}

}  // namespace hm
