/*
 * Runs scenes in engines of their own and gathers the problem lines from their logs. A first
 * engine only reads the scene list; if that fails, the result holds that one problem and no scene
 * is checked. Each scene is then loaded, stepped at a fixed rate and judged by its captured log
 * alone.
 */
#include "platform/scene_check.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "platform/text.h"

namespace hm {

namespace {
bool isProblem(const std::string& line) {
  return line.rfind("error: ", 0) == 0 || line.rfind("warning: ", 0) == 0;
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
    // loadNow refuses a name outside the list, so an unlisted one is appended, which leaves the
    // indices of the listed scenes unchanged.
    if (engine.scenes().indexOf(name) < 0 && std::find(withName.begin(), withName.end(), name) == withName.end())
      withName.push_back(name);
    engine.scenes().setSceneList(withName);
    ++result.scenesChecked;
    if (engine.scenes().loadNow(name)) {
      // Stops early when the scene asks to quit; 180 frames make 3 seconds of scene time.
      for (int f = 0; f < frames && !engine.quitRequested(); ++f) engine.frame(1.0f / 60.0f);
    }
    // Each distinct problem once, in the order it first appeared.
    std::vector<std::string> seen;
    // Read after a failed load too, since loadNow logs its reason there.
    for (const std::string& line : engine.log().lines()) {
      if (!isProblem(line) || std::find(seen.begin(), seen.end(), line) != seen.end()) continue;
      seen.push_back(line);
      result.problems.push_back(name + ": " + line);
    }
  }
  return result;
}

}  // namespace hm
