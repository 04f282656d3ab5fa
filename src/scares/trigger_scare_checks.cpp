// What the scene checker looks for in the trigger-volume scares, read from the scare
// table:
// - every scare stands on a trigger collider, or no entry ever reaches it;
// - every holder a row names carries the component called on it (by its registered
//   name, so a component not built into this game is reported too) and, for an
//   animation holder, the clip the scare plays;
// - a scene holding a scare has an object with the tag that fires it.
#include <string>

#include "platform/anim/animation_player.h"
#include "platform/base/text.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_check_registry.h"
#include "scares/trigger_scares.h"
#include "shell/scene_check_kit.h"

namespace hm {

namespace {

using checks::forEach;
using checks::where;

bool carriesNamed(const SceneObject& holder, const char* component) {
  const ComponentType* wanted = ComponentRegistry::global().find(component);
  for (const auto& c : holder.components()) {
    if (c->destroyed()) continue;
    if (c->typeName() == component || (wanted && wanted->isInstance && wanted->isInstance(c.get()))) return true;
  }
  return false;
}

const Ref<SceneObject>* objectField(TriggerScare& scare, const char* field) {
  const FieldInfo* f = scare.type().findField(field);
  if (!f || f->type->kind != FieldKind::ObjectRef) return nullptr;
  return static_cast<const Ref<SceneObject>*>(f->address(scare));
}

void checkNeed(TriggerScare& scare, const ScareNeed& need, const SceneReport& report) {
  const Ref<SceneObject>* ref = objectField(scare, need.field);
  if (!ref) {
    report(cat(where(scare, need.field), "is no object field of this scare"));
    return;
  }
  const SceneObject* holder = ref->get();
  if (!holder) return;  // an empty reference is reported with the other unset fields
  if (!carriesNamed(*holder, need.component)) {
    report(cat(where(scare, need.field), "names \"", holder->path(), "\", which has no ", need.component));
    return;
  }
  if (!need.clip) return;
  const Animation* anim = holder->getComponent<Animation>();
  if (anim && !anim->state(need.clip))
    report(cat(where(scare, need.field), "names \"", holder->path(), "\", whose Animation has no clip \"", need.clip,
               "\""));
}

void checkScares(Engine& e, const SceneReport& report) {
  forEach<TriggerScare>(e, [&](TriggerScare& scare) {
    bool volume = false;
    for (const Collider* c : scare.object().getComponents<Collider>()) volume = volume || c->isTrigger;
    if (!volume)
      report(cat(scare.typeName(), " on \"", scare.object().path(),
                 "\": its object has no trigger collider, so no entry reaches it"));
    for (const ScareNeed& need : scare.row().needs)
      if (need.field) checkNeed(scare, need, report);
  });
}

// Each scare needs an object with the tag that fires it.
const bool kTagNeeds = [] {
  for (const ScareRow& row : scareRows())
    SceneCheckRegistry::global().addNeeds({row.type().name, {needTag(row.tag)}});
  return true;
}();

}  // namespace

HM_SCENE_CHECK("trigger-volume scares", checkScares);

}  // namespace hm
