#include "enemies/player_blood.h"

namespace hm::player_blood {

// Filled in with the blood-screen health component.
void ghostSwitchedOff(SceneObject&, const Component&) {}
void refill(SceneObject&, const Component&) {}
bool full(SceneObject&, const Component&) { return false; }
void setGhostNotActive(SceneObject&, const Component&) {}
void setGhostInActive(SceneObject&, const Component&, bool) {}

}  // namespace hm::player_blood
