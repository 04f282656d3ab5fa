#pragma once
// What the scene checker learns from the game. The engine knows no game names, so
// game code registers, next to its components:
//
//   HM_SCENE_NEEDS(NPCMovement, needObject(vocab::object::player), needTag(vocab::tag::terrain));
//       a scene holding the component must have an object of that name / tag;
//   HM_SCENE_CHECK("tap clips", [](Engine& e, const SceneReport& report) { ... });
//       a check run on every loaded scene, reporting one line per problem.
//
// Lookups a component can do without (it tests the result) are not needs.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>
#include "platform/core/component.h"

namespace hm {

class Engine;

// Takes one problem, without the scene name ("OpenDoor on \"Tap\": ...").
using SceneReport = std::function<void(const std::string& problem)>;

struct SceneCheck {
  std::string name;
  std::function<void(Engine& loaded, const SceneReport& report)> run;
};

struct SceneNeed {
  enum class Kind { ObjectName, Tag };
  Kind kind;
  std::string value;
};

inline SceneNeed needObject(const char* name) { return {SceneNeed::Kind::ObjectName, name}; }
inline SceneNeed needTag(const char* tag) { return {SceneNeed::Kind::Tag, tag}; }

struct ComponentNeeds {
  std::string component;  // type name
  std::vector<SceneNeed> needs;
};

class SceneCheckRegistry {
 public:
  static SceneCheckRegistry& global();
  bool addCheck(SceneCheck check);
  bool addNeeds(ComponentNeeds needs);
  const std::vector<SceneCheck>& checks() const { return checks_; }
  const std::vector<ComponentNeeds>& needs() const { return needs_; }

 private:
  std::vector<SceneCheck> checks_;
  std::vector<ComponentNeeds> needs_;
};

#define HM_SCENE_CHECK_JOIN2(a, b) a##b
#define HM_SCENE_CHECK_JOIN(a, b) HM_SCENE_CHECK_JOIN2(a, b)
#define HM_SCENE_CHECK(name, ...)                                                         \
  static const bool HM_SCENE_CHECK_JOIN(hm_scene_check_, __LINE__) =                      \
      ::hm::SceneCheckRegistry::global().addCheck({name, __VA_ARGS__})
#define HM_SCENE_NEEDS(T, ...)                                                            \
  static const bool HM_SCENE_CHECK_JOIN(hm_scene_needs_, __LINE__) =                      \
      ::hm::SceneCheckRegistry::global().addNeeds({::hm::componentType<T>().name, {__VA_ARGS__}})

}  // namespace hm
