/*
 * Looks up the click's sound component on the caller's holder at each call, keeping nothing
 * between clicks.
 */
#include "menus/menu_steps.h"

#include "audio/effect_banks.h"
#include "shell/lookup.h"

namespace hm::menus {

void menuClick(const Component& asker, const Ref<SceneObject>& ljudHolder) {
  componentOn<soundEffectsMenu>(ljudHolder, asker, "ljudHolder").buttonClick();
}

}  // namespace hm::menus
