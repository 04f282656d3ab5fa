#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_module.h"
#include "platform/engine.h"

namespace hm {

HM_COMPONENT(AudioListener);

void AudioListener::onEnable() {
  if (auto* m = engine().module<AudioModule>(); m && !m->listener()) m->setListener(this);
}

void AudioListener::onDisable() {
  if (auto* m = engine().module<AudioModule>(); m && m->listener() == this) m->setListener(nullptr);
}

}  // namespace hm
