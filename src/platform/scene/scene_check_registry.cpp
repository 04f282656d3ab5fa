/*
 * Collects scene checks and component needs in one registry made at first use, so static
 * initialisers can add to it in whatever order they run.
 */
#include "platform/scene/scene_check_registry.h"

namespace hm {

SceneCheckRegistry& SceneCheckRegistry::global() {
  static SceneCheckRegistry registry;
  return registry;
}

bool SceneCheckRegistry::addCheck(SceneCheck check) {
  checks_.push_back(std::move(check));
  return true;
}

bool SceneCheckRegistry::addNeeds(ComponentNeeds needs) {
  needs_.push_back(std::move(needs));
  return true;
}

}  // namespace hm
