/*
 * Keeps the ordered list of scene names and swaps the running scene for another. Requests by name
 * or index are checked against the list and stored, and processPending later carries out the last
 * one through loadIndex; loadNow goes there directly. loadIndex builds the new scene completely
 * from its text before it touches the old one, so a LoadError leaves the running scene and the
 * active index as they were. Refused requests and failed loads leave their text in lastError_ and
 * in the log.
 */
#include "platform/scene/scene_manager.h"

#include <nlohmann/json.hpp>
#include "platform/base/text.h"
#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "platform/scene/loader_access.h"
#include "platform/scene/scene_build.h"

namespace hm {

// A function-local static is built on first use, so code that runs during static initialisation
// can reach the registry whatever the order of the source files.
SceneSectionRegistry& SceneSectionRegistry::global() {
  static SceneSectionRegistry registry;
  return registry;
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

bool SceneManager::loadSceneList(std::string& error) {
  const std::string path = engine_.assets().contentDir() + "/scenes.json";
  std::string text;
  if (!engine_.assets().read("scenes.json", text, error)) return false;
  try {
    const jsonread::Json j = jsonread::parse(text, path);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
      error = path + ": expected {\"scenes\": [names...]}";
      return false;
    }
    // Names gather in a local list and replace names_ only after the last one passes, so a failure
    // halfway keeps the previous list.
    std::vector<std::string> names;
    for (const jsonread::Json& n : j["scenes"]) {
      if (!n.is_string() || n.get<std::string>().empty()) {
        error = path + ": every scene name must be a non-empty string";
        return false;
      }
      // A name is a file under scenes/, which must not lead elsewhere.
      if (std::string file, why; !engine_.assets().resolve(scenePath(n.get<std::string>()), file, why)) {
        error = path + ": scene \"" + n.get<std::string>() + "\": " + why;
        return false;
      }
      names.push_back(n.get<std::string>());
    }
    names_ = std::move(names);
    return true;
  } catch (const LoadError& e) {
    error = e.what();
    return false;
  }
}

void SceneManager::addSource(const std::string& name, std::string json) {
  // The text is stored for a listed name too, and loadIndex then prefers it to the file; the name
  // keeps its index.
  sources_.insert_or_assign(name, std::move(json));
  if (indexOf(name) < 0) names_.push_back(name);
}

int SceneManager::indexOf(std::string_view name) const {
  // With a duplicate name the first match wins, so the later entry can be reached by index only.
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

std::string SceneManager::scenePath(std::string_view name) const { return "scenes/" + std::string(name) + ".json"; }

bool SceneManager::load(std::string_view name) {
  int index = indexOf(name);
  if (index < 0) {
    lastError_ = cat("no scene named '", name, "' in the scene list");
    engine_.log().error(lastError_);
    return false;
  }
  return load(index);
}

bool SceneManager::load(int index) {
  if (index < 0 || index >= sceneCount()) {
    lastError_ = cat("scene index ", index, " is outside the scene list (", sceneCount(), " scenes)");
    engine_.log().error(lastError_);
    return false;
  }
  pending_ = index;
  // Grows with each accepted request, including those a later one replaces; loadNow does not add
  // to it.
  requested_.push_back(names_[static_cast<std::size_t>(index)]);
  return true;
}

bool SceneManager::loadNow(std::string_view name) {
  int index = indexOf(name);
  if (index < 0) {
    lastError_ = cat("no scene named '", name, "' in the scene list");
    engine_.log().error(lastError_);
    return false;
  }
  return loadIndex(index);
}

bool SceneManager::loadNow(int index) {
  if (index < 0 || index >= sceneCount()) {
    lastError_ = cat("scene index ", index, " is outside the scene list (", sceneCount(), " scenes)");
    engine_.log().error(lastError_);
    return false;
  }
  return loadIndex(index);
}

void SceneManager::processPending() {
  if (!pending_) return;
  int index = *pending_;
  // Cleared before loading, so a load requested while the new scene starts stays pending for the
  // next call instead of being wiped.
  pending_.reset();
  loadIndex(index);
}

bool SceneManager::loadIndex(int index) {
  const std::string& name = names_[static_cast<std::size_t>(index)];
  std::string source, text, error;
  if (auto it = sources_.find(name); it != sources_.end()) {
    source = "scene '" + name + "'";
    text = it->second;
  } else {
    source = scenePath(name);
    // On success source becomes the resolved path, which names the file in later messages; read
    // still takes the content path.
    if (!engine_.assets().resolve(source, source, error) || !engine_.assets().read(scenePath(name), text, error)) {
      lastError_ = cat("cannot load scene '", name, "': ", error);
      engine_.log().error(lastError_);
      return false;
    }
  }
  std::vector<std::unique_ptr<SceneObject>> objects;
  SceneSections sections;
  try {
    objects = buildScene(engine_, source, text, &sections);
  } catch (const LoadError& e) {
    lastError_ = e.what();
    engine_.log().error(lastError_);
    return false;
  }
  LoaderAccess loader(engine_);
  loader.beforeSceneChange();
  loader.destroySceneObjects();
  // Set before sections are applied and objects placed, so code run by those steps already sees
  // the new scene as active.
  activeIndex_ = index;
  activeName_ = name;
  // A section that throws is logged and skipped; the others still apply and the load still counts
  // as successful.
  for (auto& [section, value] : sections) {
    try {
      section->apply(engine_, value);
    } catch (const std::exception& e) {
      engine_.log().error(cat(source, ": section '", section->name, "': ", jsonread::reason(e)));
    }
  }
  loader.placeStaged(std::move(objects));
  loader.afterSceneLoaded(index);
  return true;
}

}  // namespace hm
