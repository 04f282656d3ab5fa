/*
 * Closes the cellar door once when a player-tagged collider enters, then destroys its own object.
 */
#include "world/door_cellar_closed.h"

#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_check_registry.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

void DoorCellarClosed::onTriggerEnter(Collider& other) {
  // The destroyed check stops a second entry that arrives after the object was given up for
  // destruction.
  if (!other.object().compareTag(vocab::tag::player) || object().destroyed()) return;
  // If this fails, the trigger stays and the next entry tries again.
  componentOn<Animation>(animationHolder, *this, "animationHolder").play("DoorCloseCellar");
  // Played at a point, not from a source on this object, which is about to go.
  playClipAtPoint(engine(), &*doorClosedLjud, object().position());
  engine().destroy(object());
}

void DoorCellarClosed::describe(Describe<DoorCellarClosed>& d) {
  d.field("animationHolder", &DoorCellarClosed::animationHolder).field("doorClosedLjud", &DoorCellarClosed::doorClosedLjud);
}

HM_COMPONENT(DoorCellarClosed);
HM_SCENE_NEEDS(DoorCellarClosed, needTag(vocab::tag::player));

}  // namespace hm
