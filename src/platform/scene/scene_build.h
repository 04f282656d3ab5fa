#pragma once
// Building a scene from its JSON, for the scene manager, the scene checker and tests.
// Only src/platform/ .cpp files include this.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "platform/base/named_registry.h"
#include "platform/scene/json_read.h"

namespace hm {

class Engine;
class SceneObject;

// Top-level scene sections other than "objects" (ambient light, navigation settings...)
// are handled by whoever registers them; the handler gets the section's parsed value.
struct SceneSection {
  std::string name;
  std::function<void(Engine&, const jsonread::Json& value)> apply;  // throws LoadError on bad input
};

class SceneSectionRegistry : public NamedRegistry<SceneSection> {
 public:
  static SceneSectionRegistry& global();
};

// The sections a scene names, with their values, in the file's order.
using SceneSections = std::vector<std::pair<const SceneSection*, jsonread::Json>>;

// Object nesting (children, prefab roots) deeper than this is refused.
constexpr int kMaxObjectNesting = 64;

// Builds the objects of a scene (not yet part of the world). Throws LoadError, one
// line naming the file (then the object and field). `sourceName` is the file path.
std::vector<std::unique_ptr<SceneObject>> buildScene(Engine& engine, const std::string& sourceName,
                                                     const std::string& text, SceneSections* sections);
std::vector<std::unique_ptr<SceneObject>> buildScene(Engine& engine, const std::string& sourceName,
                                                     const jsonread::Json& scene, SceneSections* sections);

}  // namespace hm
