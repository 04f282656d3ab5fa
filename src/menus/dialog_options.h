#pragma once
// The options panel of the play scenes: opening it freezes the game (time scale 0)
// and hides the on-screen controls; each way of closing it sets the time scale back
// to 1 and shows the controls again. The play scenes carry slightly different
// versions, which differ only in the objects they switch.
#include "menus/menu_any_touch.h"
#include "platform/core/scene_object.h"

namespace hm {

// Button: options panel open; joystick and options button hidden; time frozen.
struct ClickOptionButton : Component {
  Ref<SceneObject> optionMenu, joystick, optionButton;
  void clickOption();
  static void describe(Describe<ClickOptionButton>& d);
};

// Any touch: options panel open; joystick and its ring hidden; time frozen.
struct ClickOptionButtun : menus::AnyTouchHandler {
  Ref<SceneObject> optionMenu, joystick, joystickRing;
  static void describe(Describe<ClickOptionButtun>& d);

 protected:
  void onTouch() override;
};

// Button: time runs; panel closed; options button and joystick shown.
struct ResumeGame : Component {
  Ref<SceneObject> optionMenu, optionsButton, joystick;
  void clickNo();
  static void describe(Describe<ResumeGame>& d);
};

// Button: panel closed; joystick and map button shown; time runs.
struct closeOptionMenuButton : Component {
  Ref<SceneObject> optionMenu, joystick, mapButton;
  void closeOptionMenu();
  static void describe(Describe<closeOptionMenuButton>& d);
};

// Any touch: time runs; panel closed; fire, reload, joystick and ring shown.
struct CloseOptionMenu : menus::AnyTouchHandler {
  Ref<SceneObject> optionMenu, fireButton, reloadButton, joystick, joystickring;
  static void describe(Describe<CloseOptionMenu>& d);

 protected:
  void onTouch() override;
};

// Any touch: time runs; panel closed; sound resumed; options button, joystick and
// ring shown.
struct ClickNoButton : menus::AnyTouchHandler {
  Ref<SceneObject> optionMenu, audioStop, optionsButton, joystick, joystickRing;
  static void describe(Describe<ClickNoButton>& d);

 protected:
  void onTouch() override;
};

}  // namespace hm
