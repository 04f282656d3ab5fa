/*
 * Puts a black screen up and, on a later call, loads the menu scene. The two component types share
 * both steps and differ in what starts the first: one waits for a toMainMenu call, the other
 * begins by itself in awake. Nothing here counts time, so the black stays until readyToMainMenu is
 * called.
 */
#include "ads/black_screen_ads.h"

#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "shell/vocabulary.h"

namespace hm {

void BlackScreenToMenu::showBlackOnce() {
  // A repeated call, such as a second press of the button, ends here and touches neither the time
  // scale nor the screen.
  if (showingAds) return;
  showingAds = true;
  engine().time().setTimeScale(1);
  blackScreen->setActive(true);
}

void BlackScreenToMenu::readyToMainMenu() {
  // Set again here because this operation can be called without showBlackOnce having run first.
  engine().time().setTimeScale(1);
  engine().scenes().load(vocab::scene::menu);
}

void startGameOverAds::describe(Describe<startGameOverAds>& d) {
  d.field("blackScreen", &startGameOverAds::blackScreen)
      .field("showingAds", &startGameOverAds::showingAds)
      .op("toMainMenu", &startGameOverAds::toMainMenu)
      .op("readyToMainMenu", &startGameOverAds::readyToMainMenu);
}

void TheEndAds::describe(Describe<TheEndAds>& d) {
  d.field("blackScreen", &TheEndAds::blackScreen)
      .field("showingAds", &TheEndAds::showingAds)
      .op("readyToMainMenu", &TheEndAds::readyToMainMenu)
      .op("InterstitialAdClosedEvent", &TheEndAds::InterstitialAdClosedEvent);
}

HM_COMPONENT(startGameOverAds);
HM_COMPONENT(TheEndAds);

}  // namespace hm
