#pragma once
// The scene checker: loads each scene headless, runs it for a few seconds without
// input and reports what is wrong with it — a scene that does not load, a warning
// while loading (a missing sound or texture), and every scene error its components
// meet (a reference a component needs that the scene leaves empty).
#include <string>
#include <vector>

namespace hm {

struct SceneCheckResult {
  std::vector<std::string> problems;  // "<scene>: <what>", one per line
  int scenesChecked = 0;
};

// `scenes` empty: every scene of the list. Names not in the list are checked too
// (a file under scenes/). `frames` at 1/60 s are run after the load.
SceneCheckResult checkScenes(const std::string& contentDir, const std::vector<std::string>& scenes,
                             int frames = 180);

}  // namespace hm
