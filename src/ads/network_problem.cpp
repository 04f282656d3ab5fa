/*
 * Hides the notice from its per-frame update: each touch in the current list calls
 * setActive(false), so two fingers only repeat the call and an empty list changes nothing.
 */
#include "ads/network_problem.h"

#include "platform/core/engine.h"

namespace hm {

void PressOkNetworkProblemButton::update() {
  for (std::size_t i = 0; i < input().touches().size(); ++i) networkProblemMenu->setActive(false);
}

void PressOkNetworkProblemButton::describe(Describe<PressOkNetworkProblemButton>& d) {
  d.field("networkProblemMenu", &PressOkNetworkProblemButton::networkProblemMenu);
}

HM_COMPONENT(PressOkNetworkProblemButton);

}  // namespace hm
