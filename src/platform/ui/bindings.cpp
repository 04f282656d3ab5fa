/*
 * Collects the components of an object that have a named operation, then calls it on each through
 * the engine's guard.
 */
#include "platform/ui/bindings.h"

#include <string>
#include <vector>
#include "platform/core/engine.h"

namespace hm {

int callOperationOn(SceneObject& target, std::string_view operation, const OpArg& arg) {
  // A copy: an operation may add or remove components.
  std::vector<std::pair<Component*, LifeRef>> components;
  for (auto& c : target.components())
    if (!c->destroyed() && c->type().findOp(operation)) components.emplace_back(c.get(), c->lifeRef());
  const std::string hook(operation);
  int called = 0;
  for (auto& [c, life] : components) {
    // A component destroyed by an earlier call is skipped and not counted: if the first of three
    // destroys the second, the result is 2.
    if (!life.alive()) continue;
    ++called;
    target.engine().guarded(*c, hook.c_str(), [&, c = c] { c->callOperation(operation, arg); });
  }
  return called;
}

}  // namespace hm
