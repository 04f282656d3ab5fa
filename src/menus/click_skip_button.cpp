/*
 * Turns a touch into one call on the intro's component and two object switches.
 */
#include "menus/click_skip_button.h"

#include "menus/start_camera_animation.h"
#include "shell/lookup.h"

namespace hm {

void ClickSkipButton::onTouch() {
  componentOn<StartCameraAnimation>(gameController, *this, "gameController").SkipIntro();
  blackScreenStart->setActive(false);
  // Kept last, since this also hides the handler's own object and so ends its touches.
  skipButton->setActive(false);
}

void ClickSkipButton::describe(Describe<ClickSkipButton>& d) {
  d.field("gameController", &ClickSkipButton::gameController)
      .field("blackScreenStart", &ClickSkipButton::blackScreenStart)
      .field("skipButton", &ClickSkipButton::skipButton);
}

HM_COMPONENT(ClickSkipButton);

}  // namespace hm
