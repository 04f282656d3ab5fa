/*
 * Passes every call straight to the engine it was built with and keeps no other state; staged
 * objects change hands as unique_ptrs, first out to the caller that fills them, then back in as
 * one list.
 */
#include "platform/scene/loader_access.h"

#include "platform/core/engine.h"

namespace hm {

std::unique_ptr<SceneObject> LoaderAccess::makeStagedObject(std::string name) {
  return engine_.makeStagedObject(std::move(name));
}

void LoaderAccess::placeStaged(std::vector<std::unique_ptr<SceneObject>> objects) {
  engine_.placeStaged(std::move(objects));
}

void LoaderAccess::destroySceneObjects() { engine_.destroySceneObjects(); }
void LoaderAccess::beforeSceneChange() { engine_.beforeSceneChange(); }
void LoaderAccess::afterSceneLoaded(int index) { engine_.afterSceneLoaded(index); }
void LoaderAccess::bindReferenceSites(Component& c) { engine_.bindReferenceSites(c); }

}  // namespace hm
