/*
 * Filters trigger entries by tag before handing them to the scare's own reaction, and supplies the
 * clip and self-removal steps that the props share.
 */
#include "scares/entry_scare.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace hm {

void EntryScare::onTriggerEnter(Collider& other) {
  if (other.object().compareTag(tag_)) entered();
}

namespace props {

void play(const Component& asker, const Ref<SceneObject>& holder, const char* field, const char* clip) {
  if (Animation* anim = cameo::figure(asker, holder, field)) cameo::playFromStart(*anim, clip);
}

void destroySelf(const Component& self) { self.engine().destroy(self.object()); }

}  // namespace props

}  // namespace hm
