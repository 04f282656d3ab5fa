/*
 * Checks the head's pitch each frame and pushes it back to a limit, taking the yaw from the player
 * and setting the roll to zero.
 */
#include "player/pitch_stop.h"

#include "platform/core/engine.h"

namespace hm {

void PitchStop::update() {
  Vec3 e = player->localEulerAngles();
  y = e.y;
  z = e.z;
  float p = playerHead->localEulerAngles().x;
  // A pitch of -50 reads as 310 and is set to 320.
  if (p > 80 && p < 320) playerHead->setEulerAngles({320, y, 0});
  p = playerHead->localEulerAngles().x;
  if (p > 30 && p < 80) playerHead->setEulerAngles({30, y, 0});
}

void PitchStop::describe(Describe<PitchStop>& d) {
  d.field("player", &PitchStop::player).field("playerHead", &PitchStop::playerHead);
  d.field("y", &PitchStop::y).field("z", &PitchStop::z);
  d.field("Pitch", &PitchStop::Pitch).field("PitchMax", &PitchStop::PitchMax).field("PitchMin", &PitchStop::PitchMin);
}

HM_COMPONENT(PitchStop);

}  // namespace hm
