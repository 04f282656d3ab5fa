/*
 * Registers three components and lets two of them list their fields by name; no behaviour is
 * attached, and their object references are optional, so a scene may leave them empty.
 */
#include "health/idle_health_components.h"

#include "platform/ui/ui_rect.h"

namespace hm {

void GiveLastChanceToPlayer::describe(Describe<GiveLastChanceToPlayer>& d) {
  d.field("player", &GiveLastChanceToPlayer::player).optional();
}

void HealthBarStretch::describe(Describe<HealthBarStretch>& d) {
  d.field("scaledWidth", &HealthBarStretch::scaledWidth)
      .field("scaledHeight", &HealthBarStretch::scaledHeight)
      .field("rectangle", &HealthBarStretch::rectangle).optional();
}

HM_COMPONENT(GiveLastChanceToPlayer);
HM_COMPONENT(HealthBarStretch);
HM_COMPONENT(PlayerCollHollowmay);

}  // namespace hm
