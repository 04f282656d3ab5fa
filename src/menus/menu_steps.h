#pragma once
// The small steps the menus and dialogs are made of: showing and hiding scene
// objects, the global time scale, the menu click.
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace hm::menus {

inline void show(const Ref<SceneObject>& o) { o->setActive(true); }
inline void hide(const Ref<SceneObject>& o) { o->setActive(false); }

// 0 while a panel, the map or the quit dialog is open; 1 once it closes.
inline void setTimeScale(const Component& c, float scale) { c.engine().time().setTimeScale(scale); }

// `soundEffectsMenu.buttonClick` on the holder a `ljudHolder` field names.
void menuClick(const Component& asker, const Ref<SceneObject>& ljudHolder);

}  // namespace hm::menus
