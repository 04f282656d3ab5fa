/*
 * Takes a fixed blow off a counter per hand entering: from 100, ten blows reach 0, an eleventh
 * gives -10.
 */
#include "health/player_health_ny.h"

#include "platform/physics/collider.h"
#include "shell/vocabulary.h"

namespace hm {

void PlayerHealthNy::onTriggerEnter(Collider& other) {
  if (other.object().tag() == vocab::tag::monsterHand) PlayerHealth -= kBlow;
}

void PlayerHealthNy::describe(Describe<PlayerHealthNy>& d) { d.field("PlayerHealth", &PlayerHealthNy::PlayerHealth); }

HM_COMPONENT(PlayerHealthNy);

}  // namespace hm
