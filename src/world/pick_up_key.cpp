#include "world/pick_up_key.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "shell/lookup.h"
#include "world/counters.h"
#include "world/tags.h"

namespace hm {

void PickUpKey::onTriggerEnter(Collider& other) {
  SceneObject& key = other.object();
  // A key already taken this frame (a second contact with it) counts once.
  if (!key.compareTag(worldtag::key) || key.destroyed()) return;
  componentOn<CountKey>(scriptHolder, *this, "scriptHolder").countUpKey();
  playClipAtPoint(engine(), &*pickup, object().position());
  engine().destroy(key);
}

void PickUpKey::describe(Describe<PickUpKey>& d) {
  d.field("scriptHolder", &PickUpKey::scriptHolder).field("pickup", &PickUpKey::pickup);
}

HM_COMPONENT(PickUpKey);

}  // namespace hm
