/*
 * Turns a tap on this object or on something below it into a named operation on another component.
 * castTaps passes what it hits to tapped(), which filters by object and tag and then calls op on
 * the target. The scene check runs bindingProblem() over the same binding, so a wrong operation
 * name can be reported without a tap.
 */
#include "world/on_tap.h"

#include "platform/base/text.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_check_registry.h"
#include "shell/scene_check_kit.h"

namespace hm {

void OnTap::update() {
  castTaps(*this, reach, layerMask, [this](SceneObject& hit) { tapped(hit); });
}

void OnTap::tapped(SceneObject& hit) {
  if (!hit.isChildOf(object())) return;  // itself or one of its children
  // An empty whileTagged sets no condition. The tag is read at the moment of the tap and from this
  // object, not from the child that was hit, so retagging the object turns the binding on or off.
  if (!whileTagged.empty() && !object().compareTag(whileTagged)) return;
  Component& c = *target;  // an empty target is a scene error here
  if (!c.callOperation(op, arg.empty() ? OpArg{} : OpArg{arg}))
    engine().log().warning(cat("OnTap on \"", object().path(), "\": ", c.typeName(), " on \"", c.object().path(),
                               "\" has no operation '", op, "'"));
}

std::string OnTap::bindingProblem() const {
  const Component* c = target.get();
  if (!c) return "";  // the reference check reports it
  if (op.empty()) return "names no operation ('op')";
  // Comes after the null test because it asks the target for its type.
  if (!c->type().findOp(op))
    return cat("calls '", op, "', which ", c->typeName(), " on \"", c->object().path(), "\" does not have");
  return "";
}

void OnTap::describe(Describe<OnTap>& d) {
  d.field("target", &OnTap::target).field("op", &OnTap::op).field("whileTagged", &OnTap::whileTagged);
  d.field("arg", &OnTap::arg);
  d.field("reach", &OnTap::reach).field("layerMask", &OnTap::layerMask);
}

HM_COMPONENT(OnTap);

HM_SCENE_CHECK("tap bindings", [](Engine& e, const SceneReport& report) {
  checks::forEach<OnTap>(e, [&](const OnTap& t) {
    const std::string at = cat("OnTap on \"", t.object().path(), "\": ");
    if (std::string problem = t.bindingProblem(); !problem.empty()) report(at + problem);
    if (!t.object().getComponentInChildren<Collider>(true)) report(at + "has no collider for a tap to hit");
  });
});

}  // namespace hm
