/*
 * Plays one fixed clip on the referenced holder when the openDoors operation runs; no state is
 * kept, so every call asks for the clip again.
 */
#include "world/open_garde_doors.h"

#include "platform/anim/animation_player.h"
#include "shell/lookup.h"

namespace hm {

void OpenGardeDoors::openDoors() { componentOn<Animation>(animationHolder, *this, "animationHolder").play("gardeOpen"); }

void OpenGardeDoors::describe(Describe<OpenGardeDoors>& d) {
  d.field("animationHolder", &OpenGardeDoors::animationHolder).op("openDoors", &OpenGardeDoors::openDoors);
}

HM_COMPONENT(OpenGardeDoors);

}  // namespace hm
