#pragma once
// The scene checker: loads each scene headless, runs it for a few seconds without
// input and reports what is wrong with it — a scene that does not load, a warning
// while loading (a missing sound, texture or mesh), and every scene error its
// components meet. Before the run it looks the loaded scene over: references the
// components need but the scene leaves empty (fields not marked optional), object
// names and tags the components look up (HM_SCENE_NEEDS), silent sounds, what would
// draw the placeholder of a texture that failed to load, and the checks game code
// registers (HM_SCENE_CHECK, scene_check_registry.h).
#include <string>
#include <vector>
#include "platform/scene/scene_check_registry.h"

namespace hm {

struct SceneCheckResult {
  std::vector<std::string> problems;  // "<scene>: <what>", one per line
  int scenesChecked = 0;
};

// `scenes` empty: every scene of the list. Names not in the list are checked too
// (a file under scenes/). `frames` at 1/60 s are run after the load.
SceneCheckResult checkScenes(const std::string& contentDir, const std::vector<std::string>& scenes,
                             int frames = 180);

// The look over a loaded scene, before it runs (the checker's first part).
void runStaticSceneChecks(Engine& loaded, const SceneReport& report);

}  // namespace hm
