#pragma once
// The base of every component. A component lives on one scene object; the engine
// calls its hooks (override only what you need — the per-frame lists hold only the
// components that override update, fixedUpdate or lateUpdate):
//
//   awake        once, when the object first becomes active (or at creation if it is)
//   onEnable     each time the component becomes enabled on an active object
//   start        once, on the first frame it is enabled, before its first update
//   update       every frame                    fixedUpdate  every physics step
//   lateUpdate   every frame after animation    onDisable    when it stops being enabled
//   onDestroy    when it (or its object) is destroyed, if it was ever awake
//   onSceneLoaded(index)  after a scene has loaded
//   trigger, collision, character-hit and pointer hooks: called by physics and the UI
//
// Every call is guarded: a SceneError (an empty reference used) or any other exception
// is logged as one line and that step is abandoned; the frame goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include "platform/core/contacts.h"
#include "platform/core/life.h"
#include "platform/core/reflect.h"
#include "platform/core/sequence.h"

namespace hm {

class Engine;
class SceneObject;
class Collider;
class Time;
class Input;
class Random;
class Preferences;
struct PointerEvent;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onSceneLoaded(int /*sceneIndex*/) {}
  virtual void onApplicationPause(bool /*paused*/) {}

  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onCharacterHit(const CharacterHit&) {}

  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}

  SceneObject& object() const { return *object_; }
  Engine& engine() const;
  const ComponentType& type() const { return *type_; }
  const std::string& typeName() const { return type_->name; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyPending_ || !life_.alive(); }

  // Services, for brevity in components.
  Time& time() const;
  Input& input() const;
  Random& random() const;
  Preferences& prefs() const;
  void log(std::string_view line) const;  // a plain game line on the debug log
  SceneObject* find(std::string_view name) const;  // active object by name, or null

  template <class T>
  T* getComponent() const;  // on the own object

  // Timed sequences and delayed calls owned by this component.
  SequenceId startSequence(Sequence routine);
  void stopSequence(SequenceId id);
  void stopAllSequences();
  bool sequenceRunning(SequenceId id) const;
  // Calls the named operation (or a function) once after `delay` scaled seconds, or
  // first after `first` and then every `every` seconds. Unlike sequences they may be
  // started on an inactive object and go on while it is inactive or the component
  // disabled; they end when the component or its object is destroyed, or on a cancel.
  void invoke(std::string_view operation, float delay);
  void invokeRepeating(std::string_view operation, float first, float every);
  void invoke(std::string name, std::function<void()> call, float delay);
  void invokeRepeating(std::string name, std::function<void()> call, float first, float every);
  void cancelInvoke();                           // every delayed call of this component
  void cancelInvoke(std::string_view operation);
  bool isInvoking() const;
  bool isInvoking(std::string_view operation) const;

  // Calls a public operation by name (buttons, animation events). False when it has
  // no such operation.
  bool callOperation(std::string_view name, const OpArg& arg = {});

  LifeRef lifeRef() const { return life_; }

 private:
  friend class SceneObject;
  friend class Engine;
  friend class Scheduler;
  friend class CallList;

  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  LifeRef life_ = LifeRef::make();
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // between onEnable and onDisable
  bool destroyPending_ = false;
  bool startQueued_ = false;
  int listSlot_[3] = {-1, -1, -1};  // update, fixedUpdate, lateUpdate
  std::uint32_t firstSequence_ = 0;  // head of the owned sequences (0 = none)
  mutable std::uint32_t foreignSequences_ = 0;  // routines of this one run by other owners
};

inline LifeRef lifeOf(const Component* c) { return c ? c->lifeRef() : LifeRef(); }

// Hooks a class overrides decide which per-frame lists hold it.
#define HM_OVERRIDES(T, hook) \
  (!std::is_same_v<decltype(&T::hook), decltype(&::hm::Component::hook)>)

template <class T>
const ComponentType& ComponentRegistry::ensure() {
  if (const ComponentType* t = findCpp(typeid(T))) return *t;
  auto type = std::make_unique<ComponentType>();
  type->name = detail::demangle(typeid(T).name());
  type->cppType = typeid(T);
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    type->create = [] { return std::unique_ptr<Component>(new T()); };
  type->isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
  type->hasUpdate = HM_OVERRIDES(T, update);
  type->hasFixedUpdate = HM_OVERRIDES(T, fixedUpdate);
  type->hasLateUpdate = HM_OVERRIDES(T, lateUpdate);
  type->hasPointerDown = HM_OVERRIDES(T, onPointerDown);
  type->hasDrag = HM_OVERRIDES(T, onDrag);
  type->hasPointerUp = HM_OVERRIDES(T, onPointerUp);
  type->hasPointerClick = HM_OVERRIDES(T, onPointerClick);
  if constexpr (requires(Describe<T>& d) { T::describe(d); }) {
    Describe<T> d(*type);
    T::describe(d);
  }
  return add(std::move(type));
}

template <class T>
const ComponentType& componentType() {
  static const ComponentType& t = ComponentRegistry::global().ensure<T>();
  return t;
}

#define HM_COMPONENT_JOIN2(a, b) a##b
#define HM_COMPONENT_JOIN(a, b) HM_COMPONENT_JOIN2(a, b)
// Registers a component type so scene files can name it.
#define HM_COMPONENT(T) \
  static const ::hm::ComponentType& HM_COMPONENT_JOIN(hm_component_, __LINE__) = ::hm::componentType<T>()

}  // namespace hm
