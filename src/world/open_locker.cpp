/*
 * Casts taps over the default raycast layers and ignores a hit whose tag does not match. The clip
 * plays on the tapped object's own Animation, while the sound comes from this component's
 * position.
 */
#include "world/open_locker.h"

#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "shell/lookup.h"
#include "world/tags.h"
#include "shell/tap_ray.h"

namespace hm {

void OpenLocker::update() {
  castTaps(*this, kReach, LayerMask::defaultRaycast(), [this](SceneObject& hit) {
    if (!hit.compareTag(worldtag::cabinet)) return;
    playClipAtPoint(engine(), &*Cabinetljud, object().position());
    componentOn<Animation>(hit, *this, "tapped cabinet").play("OpenDoorV");
  });
}

void OpenLocker::describe(Describe<OpenLocker>& d) { d.field("Cabinetljud", &OpenLocker::Cabinetljud); }

HM_COMPONENT(OpenLocker);

}  // namespace hm
