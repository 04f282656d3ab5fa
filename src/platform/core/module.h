#pragma once
// Engine modules: physics, animation, audio, UI and rendering plug into the frame
// through these hooks. Each module type registers a factory once; every engine
// creates one of each, in the order of their `order` values.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace hm {

class Engine;

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  // Once a frame, right after the input is read and the pending first-frame calls
  // ran, before the physics steps and the per-frame calls (UI pointer events).
  virtual void afterInput() {}
  // After the fixed-step calls of the components, once per physics step.
  virtual void fixedStep(float /*dt*/) {}
  // After the per-frame calls and the sequences (animation, navigation agents).
  virtual void animate(float /*dt*/) {}
  // After the end of the frame: sound and, when windowed, drawing.
  virtual void present(float /*realDt*/) {}
  // Around a scene change: before the old objects go, after the new ones are awake.
  virtual void beforeSceneUnload() {}
  virtual void afterSceneLoad() {}
};

struct ModuleFactory {
  std::string name;
  int order = 0;  // lower runs first in each hook
  std::type_index type{typeid(void)};
  std::function<std::unique_ptr<EngineModule>(Engine&)> create;
};

class ModuleRegistry {
 public:
  static ModuleRegistry& global();
  bool add(ModuleFactory f);
  const std::vector<ModuleFactory>& all() const { return factories_; }

 private:
  std::vector<ModuleFactory> factories_;
};

#define HM_MODULE_JOIN2(a, b) a##b
#define HM_MODULE_JOIN(a, b) HM_MODULE_JOIN2(a, b)
// HM_MODULE(PhysicsWorld, 10): registers a module type built as PhysicsWorld(Engine&).
#define HM_MODULE(T, order)                                                              \
  static const bool HM_MODULE_JOIN(hm_module_, __LINE__) = ::hm::ModuleRegistry::global().add( \
      {#T, order, typeid(T), [](::hm::Engine& e) { return std::unique_ptr<::hm::EngineModule>(new T(e)); }})

}  // namespace hm
