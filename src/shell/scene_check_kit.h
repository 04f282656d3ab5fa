#pragma once
// Pieces the game's scene checks share: every component of a type in the loaded
// scene (active or not), where a problem stands, and the holder a reference names
// without what is called on it.
#include <string>

#include "platform/base/text.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_check_registry.h"

namespace hm::checks {

template <class C, class F>
void forEach(Engine& e, F&& f) {
  for (auto& o : e.objects())
    if (!o->destroyed())
      for (C* c : o->getComponents<C>()) f(*c);
}

// "Type on "path": 'field' ", the start of a problem with one field.
inline std::string where(const Component& c, const char* field) {
  return cat(c.typeName(), " on \"", c.object().path(), "\": '", field, "' ");
}

// `holder` (when set; an empty one is reported as not set) carries a T.
template <class T>
void carries(const Component& c, const Ref<SceneObject>& holder, const char* field, const SceneReport& report) {
  if (holder && !holder->getComponent<T>())
    report(cat(where(c, field), "names \"", holder->path(), "\", which has no ", componentType<T>().name));
}

}  // namespace hm::checks
