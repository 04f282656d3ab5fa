#include "platform/scene/scene_check.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/base/text.h"

namespace hm {

namespace {
bool isProblem(const std::string& line) {
  return line.rfind("error: ", 0) == 0 || line.rfind("warning: ", 0) == 0;
}

// A reference found empty before the run that a component then met while running
// is one problem: the run-time line, which also says when, stands for both.
bool metWhileRunning(const std::string& found, const std::vector<std::string>& runLines) {
  static const std::string notSet = "is not set";
  const std::size_t end = found.find(notSet);
  if (end == std::string::npos) return false;
  const std::string prefix = "error: scene error: " + found.substr(0, end + notSet.size()) + " (";
  return std::any_of(runLines.begin(), runLines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}
}  // namespace

SceneCheckResult checkScenes(const std::string& contentDir, const std::vector<std::string>& scenes, int frames) {
  SceneCheckResult result;
  std::vector<std::string> names = scenes;
  std::vector<std::string> list;
  {
    EngineOptions o;
    o.contentDir = contentDir;
    Engine probe(o);
    probe.log().setSink(Log::Sink::None);
    std::string error;
    if (!probe.scenes().loadSceneList(error)) {
      result.problems.push_back("scene list: " + error);
      return result;
    }
    list = probe.scenes().sceneNames();
  }
  if (names.empty()) names = list;
  for (const std::string& name : names) {
    // A fresh engine per scene, so one scene's state cannot hide another's fault.
    EngineOptions o;
    o.contentDir = contentDir;
    Engine engine(o);
    engine.log().setSink(Log::Sink::None);
    engine.log().setCapture(true);
    std::vector<std::string> withName = list;
    if (engine.scenes().indexOf(name) < 0 && std::find(withName.begin(), withName.end(), name) == withName.end())
      withName.push_back(name);
    engine.scenes().setSceneList(withName);
    ++result.scenesChecked;
    std::vector<std::string> found;  // by looking at the loaded scene
    const bool loaded = engine.scenes().loadNow(name);
    const std::size_t loadLines = engine.log().lines().size();
    if (loaded) {
      runStaticSceneChecks(engine, [&](const std::string& p) { found.push_back(p); });
      for (int f = 0; f < frames && !engine.quitRequested(); ++f) engine.frame(1.0f / 60.0f);
    }
    const std::vector<std::string>& lines = engine.log().lines();
    std::vector<std::string> runLines(lines.begin() + static_cast<std::ptrdiff_t>(loadLines), lines.end());
    std::erase_if(found, [&](const std::string& p) { return metWhileRunning(p, runLines); });
    // Each distinct problem once: the loader's, what the look found, then the run's.
    std::vector<std::string> ordered;
    for (std::size_t i = 0; i < loadLines; ++i)
      if (isProblem(lines[i])) ordered.push_back(lines[i]);
    ordered.insert(ordered.end(), found.begin(), found.end());
    for (const std::string& l : runLines)
      if (isProblem(l)) ordered.push_back(l);
    std::vector<std::string> seen;
    for (const std::string& line : ordered) {
      if (std::find(seen.begin(), seen.end(), line) != seen.end()) continue;
      seen.push_back(line);
      result.problems.push_back(name + ": " + line);
    }
  }
  return result;
}

}  // namespace hm
