#pragma once
// The quit dialog behind the device's back key (the escape key): it freezes the game,
// pauses all sound and hides the controls; cancelling undoes that. Once the stair
// ending has started the back key does nothing for the rest of the run.
#include "menus/menu_any_touch.h"
#include "platform/core/scene_object.h"

namespace hm {

struct PressBackButton : Component {
  Ref<SceneObject> triggerInStair;  // carries triggerEndStair; empty in a level without one
  Ref<SceneObject> quitGameMenu, audioStop, optionsMenu, optionsButton, joystick, joystickRing;
  void update() override;
  static void describe(Describe<PressBackButton>& d);
};

// Any touch: time runs, the dialog goes, the controls come back, sound resumes.
struct ClickCancelButton : menus::AnyTouchHandler {
  Ref<SceneObject> quitGameMenu, optionsButton, joystick, joystickRing, reloadButton, fireButton, audioStop;
  static void describe(Describe<ClickCancelButton>& d);

 protected:
  void onTouch() override;
};

}  // namespace hm
