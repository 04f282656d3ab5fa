/*
 * Starts clips and sounds for the scares and clears their figures away. A destroyed figure is
 * skipped, while a reference never set passes the gone() test and reaches the lookup or
 * dereference behind it.
 */
#include "enemies/cameo_kit.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "shell/lookup.h"

namespace hm::cameo {

Animation* figure(const Component& asker, const Ref<SceneObject>& holder, const char* field) {
  if (gone(holder)) return nullptr;
  return &componentOn<Animation>(holder, asker, field);
}

void playFromStart(Animation& anim, std::string_view clip) {
  if (clip.empty()) {
    if (!anim.clip) {
      anim.play();  // warns that there is none
      return;
    }
    // rewind() below needs a name, so the default clip's own name takes the place of the empty
    // one.
    clip = anim.clip->name();
  }
  anim.rewind(clip);
  anim.play(clip);
}

void destroyIfThere(const Component& asker, const Ref<SceneObject>& o) {
  if (gone(o)) return;
  asker.engine().destroy(*o);
}

void showIfThere(const Ref<SceneObject>& o, bool on) {
  if (gone(o)) return;
  o->setActive(on);
}

void soundHere(const Component& asker, const Ref<AudioClip>& clip) {
  playClipAtPoint(asker.engine(), &*clip, asker.object().position());
}

}  // namespace hm::cameo
