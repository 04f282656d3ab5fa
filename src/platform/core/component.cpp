/*
 * Connects a component to the engine that its object belongs to, and hands timed work to that
 * engine's scheduler with the component as owner. The engine is reached through object_, so these
 * calls need an attached object. Operations given by name are resolved through type_ when they
 * run, and the named timers are thin wrappers over the ones that take a callable.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/scheduler.h"
#include "platform/base/text.h"

namespace hm {

Component::~Component() { life_.kill(); }

Engine& Component::engine() const { return object_->engine(); }
Time& Component::time() const { return engine().time(); }
Input& Component::input() const { return engine().input(); }
Random& Component::random() const { return engine().random(); }
Preferences& Component::prefs() const { return engine().prefs(); }
void Component::log(std::string_view line) const { engine().log().line(line); }
SceneObject* Component::find(std::string_view name) const { return engine().find(name); }

// The flag changes before the engine is told, so code run from there already sees the new state.
// On an object that is missing, unplaced or inactive, only the flag changes.
void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!object_ || !object_->placed_ || !object_->activeInHierarchy()) return;
  if (on) engine().activateComponent(*this);
  else engine().onComponentDeactivated(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy() && !destroyPending_;
}

// Returns 0 when nothing was started. enabled_ is not checked, so a disabled component on an
// active object can still start a sequence.
SequenceId Component::startSequence(Sequence routine) {
  if (!object_->activeInHierarchy() || destroyPending_) {
    engine().log().warning(cat("sequence not started: ", typeName(), " on \"", object_->path(),
                               "\" is on an inactive object"));
    return 0;
  }
  return engine().scheduler().start(*this, std::move(routine));
}

void Component::stopSequence(SequenceId id) { engine().scheduler().stop(id); }
void Component::stopAllSequences() { engine().scheduler().stopAll(*this); }
bool Component::sequenceRunning(SequenceId id) const { return engine().scheduler().running(id); }

void Component::invoke(std::string_view operation, float delay) {
  // Copied because the caller's text may be gone when the timer fires. The name is looked up only
  // then, so an unknown one throws at that point, not here.
  std::string name(operation);
  invoke(name, [this, name] {
    if (!callOperation(name)) throw std::runtime_error("no operation '" + name + "'");
  }, delay);
}

void Component::invokeRepeating(std::string_view operation, float first, float every) {
  std::string name(operation);
  invokeRepeating(name, [this, name] {
    if (!callOperation(name)) throw std::runtime_error("no operation '" + name + "'");
  }, first, every);
}

void Component::invoke(std::string name, std::function<void()> call, float delay) {
  engine().scheduler().startInvoke(*this, std::move(name), std::move(call), delay, 0, false);
}

void Component::invokeRepeating(std::string name, std::function<void()> call, float first, float every) {
  // A period of zero or less gives a single call: first 2 and every 0 runs once, after a delay of
  // 2.
  if (every <= 0) {
    engine().log().warning(cat("repeating call '", name, "' of ", typeName(), " on \"", object_->path(),
                               "\" has a period of ", every, "; it runs once"));
    engine().scheduler().startInvoke(*this, std::move(name), std::move(call), first, 0, false);
    return;
  }
  engine().scheduler().startInvoke(*this, std::move(name), std::move(call), first, every, true);
}

void Component::cancelInvoke() { engine().scheduler().cancelInvokes(*this, {}); }
void Component::cancelInvoke(std::string_view operation) {
  // An empty name is ignored, because passing it on would make the same request as cancelInvoke()
  // without arguments, which covers the whole component.
  if (!operation.empty()) engine().scheduler().cancelInvokes(*this, operation);
}
bool Component::isInvoking() const { return engine().scheduler().isInvoking(*this, {}); }
bool Component::isInvoking(std::string_view operation) const {
  return engine().scheduler().isInvoking(*this, operation);
}

// False means only that the type has no such operation; an exception from the operation itself
// passes through to the caller.
bool Component::callOperation(std::string_view name, const OpArg& arg) {
  const OpInfo* op = type_->findOp(name);
  if (!op) return false;
  op->call(*this, arg);
  return true;
}

}  // namespace hm
