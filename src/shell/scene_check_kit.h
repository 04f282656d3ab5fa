#pragma once
// Pieces the game's scene checks share: every component of a type in the loaded
// scene (active or not), where a problem stands, and the holder a reference names
// without what is called on it.
#include <string>

#include "platform/anim/animation_player.h"
#include "platform/base/text.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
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

// `holder` (when set) has an Animation with the clip `clip`, or with a default clip
// when `clip` is null.
inline void hasClip(const Component& c, const SceneObject* holder, const char* field, const char* clip,
                    const SceneReport& report) {
  if (!holder) return;  // an empty reference is reported with the fields
  const Animation* anim = holder->getComponent<Animation>();
  if (!anim && clip)
    report(cat(where(c, field), "names \"", holder->path(), "\", which has no Animation for the clip \"", clip, "\""));
  else if (!anim)
    report(cat(where(c, field), "names \"", holder->path(), "\", which has no Animation"));
  else if (!clip && !anim->clip)
    report(cat(where(c, field), "names \"", holder->path(), "\", whose Animation has no default clip"));
  else if (clip && !anim->state(clip))
    report(cat(where(c, field), "names \"", holder->path(), "\", whose Animation has no clip \"", clip, "\""));
}

// `c`'s own object carries a T.
template <class T>
void onOwnObject(const Component& c, const SceneReport& report) {
  if (!c.object().getComponent<T>())
    report(cat(c.typeName(), " on \"", c.object().path(), "\" needs a ", componentType<T>().name, " on its object"));
}

// `c` stands on a trigger volume; else nothing can ever enter it.
inline void onTriggerVolume(const Component& c, const SceneReport& report) {
  for (const Collider* col : c.object().getComponents<Collider>())
    if (col->isTrigger) return;
  report(cat(c.typeName(), " on \"", c.object().path(), "\" has no trigger collider, so nothing ever enters it"));
}

}  // namespace hm::checks
