/*
 * Plays one of two menu sounds at this object's position; both are exposed as ops, so scene
 * buttons can trigger them by name.
 */
#include "menus/menu_button_sounds.h"

#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"

namespace hm {

void MenuButtonSounds::buttonClick() { playClipAtPoint(engine(), &*buttonLjud, object().position()); }
void MenuButtonSounds::difficultyClick() { playClipAtPoint(engine(), &*difficultyLjud, object().position()); }

// The op names are what callers refer to, so they must stay the same if the methods are renamed.
void MenuButtonSounds::describe(Describe<MenuButtonSounds>& d) {
  d.field("buttonLjud", &MenuButtonSounds::buttonLjud)
      .field("difficultyLjud", &MenuButtonSounds::difficultyLjud)
      .op("buttonClick", &MenuButtonSounds::buttonClick)
      .op("difficultyClick", &MenuButtonSounds::difficultyClick);
}

HM_COMPONENT(MenuButtonSounds);

}  // namespace hm
