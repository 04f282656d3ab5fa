#pragma once
// Taking a component from an object a scene reference names. A missing object or a
// missing component is a scene error (logged by the engine, the step abandoned),
// named after the component and field that asked.
#include "platform/core/errors.h"
#include "platform/core/scene_object.h"

namespace hm {

template <class T>
T& componentOn(SceneObject& holder, const Component& asker, const char* what) {
  if (T* t = holder.getComponent<T>()) return *t;
  throw SceneError(asker.typeName(), asker.object().path(), what,
                   "\"" + holder.path() + "\" has no " + componentType<T>().name);
}

template <class T>
T& componentOn(const Ref<SceneObject>& holder, const Component& asker, const char* field) {
  return componentOn<T>(*holder, asker, field);
}

}  // namespace hm
