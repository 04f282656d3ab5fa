#pragma once
// The engine calls only scene loading makes: objects built off to the side (not yet
// in the world, so nothing runs on a half-built scene), the old scene's objects
// removed at once, the new ones placed, and the modules and components told.
// The scene loader and the scene manager use this; components never do.
#include <memory>
#include <string>
#include <vector>

namespace hm {

class Component;
class Engine;
class SceneObject;

class LoaderAccess {
 public:
  explicit LoaderAccess(Engine& engine) : engine_(engine) {}

  // An object of this engine outside the world until placed.
  std::unique_ptr<SceneObject> makeStagedObject(std::string name);
  // Staged objects join the world; those active in the hierarchy wake and start.
  void placeStaged(std::vector<std::unique_ptr<SceneObject>> objects);
  // Every object not kept across loads, removed at once.
  void destroySceneObjects();
  // The modules' before-unload calls, then (after placing) their after-load calls and
  // every active component's onSceneLoaded(index).
  void beforeSceneChange();
  void afterSceneLoaded(int index);
  // References of `c` (list elements too) learn their field's name for error lines.
  void bindReferenceSites(Component& c);

 private:
  Engine& engine_;
};

}  // namespace hm
