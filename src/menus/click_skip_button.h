#pragma once
// The intro's skip: while its object is shown, any touch ends the intro at once, takes
// the black start screen away and hides the skip button (and so itself).
#include "menus/menu_any_touch.h"
#include "platform/core/scene_object.h"

namespace hm {

struct ClickSkipButton : menus::AnyTouchHandler {
  Ref<SceneObject> gameController;  // StartCameraAnimation
  Ref<SceneObject> blackScreenStart, skipButton;
  static void describe(Describe<ClickSkipButton>& d);

 protected:
  void onTouch() override;
};

}  // namespace hm
