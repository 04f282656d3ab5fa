/*
 * Turns pointer events into a pressed state, a tint and calls to bound operations. A press is
 * owned by one pointer, kept in pressedBy_, and the handlers that change the state finish with
 * refreshTint so the graphics follow it. A click, from a pointer or called as an operation, runs
 * the target and operation pairs in order through callOperationOn.
 */
#include "platform/ui/button.h"

#include <algorithm>
#include "platform/core/engine.h"
#include "platform/base/text.h"
#include "platform/ui/bindings.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event.h"

namespace hm {

HM_COMPONENT(Button);

void Button::describe(Describe<Button>& d) {
  d.field("interactable", &Button::interactable)
      .field("onClickTargets", &Button::onClickTargets)
      .field("onClickOperations", &Button::onClickOperations)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .op("click", &Button::click);
}

void Button::awake() {
  if (onClickTargets.size() != onClickOperations.size())
    engine().log().warning(cat("Button on \"", object().path(), "\": ", static_cast<int>(onClickTargets.size()),
                               " onClickTargets but ", static_cast<int>(onClickOperations.size()),
                               " onClickOperations; the unpaired ones are left out"));
}

void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  // Three targets with two operations give two calls; the third target is ignored.
  const std::size_t n = std::min(onClickTargets.size(), onClickOperations.size());
  // Copies: a binding may change the button (or destroy it).
  const std::vector<Ref<SceneObject>> targets(onClickTargets.begin(), onClickTargets.begin() + static_cast<std::ptrdiff_t>(n));
  const std::vector<std::string> ops(onClickOperations.begin(), onClickOperations.begin() + static_cast<std::ptrdiff_t>(n));
  // The path and the engine are fetched before the first binding runs, because the loop may
  // outlive the button and so uses locals only.
  const std::string where = object().path();
  Engine& e = engine();
  for (std::size_t i = 0; i < n; ++i) {
    SceneObject* target = targets[i].get();
    if (!target) {
      e.log().error(cat("scene error: Button on \"", where, "\": onClickTargets[", static_cast<int>(i),
                        "] is not set (onClick)"));
      // An unset target costs only its own binding; the later ones still run.
      continue;
    }
    if (callOperationOn(*target, ops[i]) == 0)
      e.log().warning(cat("Button on \"", where, "\": no component of \"", target->path(), "\" has the operation '",
                          ops[i], "'"));
  }
}

void Button::setInteractable(bool on) {
  interactable = on;
  // Forgets the holding pointer, so the button does not look pressed when it is made interactable
  // again.
  if (!on) pressedBy_ = -1;
  refreshTint();
}

void Button::onDisable() {
  pressedBy_ = -1;
  refreshTint();
}

void Button::onPointerDown(const PointerEvent& e) {
  // The first pointer keeps the press: while pointer 0 holds it, pointer 1 going down or up
  // changes nothing.
  if (pressedBy_ < 0 && interactable) pressedBy_ = e.pointerId;
  refreshTint();
}

void Button::onPointerUp(const PointerEvent& e) {
  if (e.pointerId == pressedBy_) pressedBy_ = -1;
  refreshTint();
}

void Button::onPointerClick(const PointerEvent&) { click(); }

void Button::refreshTint() {
  // The disabled colour wins over the pressed one. The tint is overwritten, not multiplied, so
  // white replaces whatever tint a graphic had.
  const Color tint = !interactable ? disabledColor : pressed() ? pressedColor : Color{1, 1, 1, 1};
  for (Graphic* g : object().getComponents<Graphic>()) g->tint = tint;
}

}  // namespace hm
