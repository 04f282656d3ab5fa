/*
 * Closes the one-more-chance panel, either by a press that marks the player dead or by a
 * class-wide reward flag polled every frame.
 */
#include "health/last_chance.h"

#include "health/player_health.h"
#include "shell/lookup.h"

namespace hm {

void PressNoThanksButton::onPointerDown(const PointerEvent&) {
  if (isActiveAndEnabled()) decline();
}

void PressNoThanksButton::decline() {
  // Sets the same flag deathSequence raises; it neither starts nor stops that sequence.
  componentOn<PlayerHealth>(player, *this, "player").playerIsDead = true;
  oneMoreChanceMenu->setActive(false);
  keyPlate->setActive(false);
}

void PressNoThanksButton::describe(Describe<PressNoThanksButton>& d) {
  d.field("player", &PressNoThanksButton::player)
      .field("oneMoreChanceMenu", &PressNoThanksButton::oneMoreChanceMenu)
      .field("keyPlate", &PressNoThanksButton::keyPlate)
      .op("decline", &PressNoThanksButton::decline);
}

void RewardSys::update() {
  if (!rewardOnOff) return;
  log("You will get one more chance");
  oneMoreChanceMenu->setActive(false);
  // The flag is shared by all instances, so the first one to update consumes it.
  rewardOnOff = false;
}

void RewardSys::describe(Describe<RewardSys>& d) { d.field("oneMoreChanceMenu", &RewardSys::oneMoreChanceMenu); }

HM_COMPONENT(PressNoThanksButton);
HM_COMPONENT(RewardSys);

}  // namespace hm
