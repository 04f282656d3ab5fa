#pragma once
// What the hunter and the enemy switches ask of the player's blood-screen health
// (PlayerHealth on the object they name). Each fails loudly when the object carries
// no PlayerHealth.
#include "platform/core/component.h"

namespace hm::player_blood {

// The roaming ghost was switched off: her freeze is lifted and one refill step runs.
void ghostSwitchedOff(SceneObject& player, const Component& asker);
// One refill step of the blood screen.
void refill(SceneObject& player, const Component& asker);
// The player is at full health (a refill step does nothing then).
bool full(SceneObject& player, const Component& asker);
void setGhostNotActive(SceneObject& player, const Component& asker);
void setGhostInActive(SceneObject& player, const Component& asker, bool inActive);

}  // namespace hm::player_blood
