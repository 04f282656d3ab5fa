#include "world/door_break.h"

#include "enemies/ai_follow.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_check_registry.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

void breakDoorTrigger::onTriggerEnter(Collider& other) {
  if (other.object().compareTag(vocab::tag::enemy)) componentOn<AIfollow>(monster, *this, "monster").breakDoor = true;
}

void breakDoorTrigger::onTriggerExit(Collider& other) {
  if (other.object().compareTag(vocab::tag::enemy)) componentOn<AIfollow>(monster, *this, "monster").breakDoor = false;
}

void breakDoorTrigger::describe(Describe<breakDoorTrigger>& d) { d.field("monster", &breakDoorTrigger::monster); }

void destroyDoor::doorTimer() {
  // Set once and destroyed since (by an earlier call or anyone else): nothing to do.
  // A reference the scene never set is still a scene error.
  if (doorParent.raw() && !doorParent.live()) return;
  if (doorParent->destroyed()) return;
  engine().destroy(*doorParent);
}

void destroyDoor::describe(Describe<destroyDoor>& d) {
  d.field("doorParent", &destroyDoor::doorParent).op("doorTimer", &destroyDoor::doorTimer);
}

void DoorSmash::onTriggerEnter(Collider& other) {
  if (other.object().compareTag(kTag)) log("Smash Door!!");
}

HM_COMPONENT(breakDoorTrigger);
HM_COMPONENT(destroyDoor);
HM_COMPONENT(DoorSmash);
HM_SCENE_NEEDS(breakDoorTrigger, needTag(vocab::tag::enemy));

}  // namespace hm
