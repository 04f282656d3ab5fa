#pragma once
// Black screens before the menu that ask the SDK for nothing. What takes the player on
// from the black to the menu (a button, an animation event calling readyToMainMenu)
// is scene data.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

struct BlackScreenToMenu : Component {
  Ref<SceneObject> blackScreen;
  bool showingAds = false;

  void readyToMainMenu();  // time scale 1; load "Menu"

 protected:
  void showBlackOnce();  // once per component: time scale 1, black screen shown
};

// The quit-confirmation and back-to-menu buttons call toMainMenu.
struct startGameOverAds : BlackScreenToMenu {
  void toMainMenu() { showBlackOnce(); }
  static void describe(Describe<startGameOverAds>& d);
};

// Shows its black screen as soon as its object exists.
struct TheEndAds : BlackScreenToMenu {
  void awake() override { showBlackOnce(); }
  void InterstitialAdClosedEvent() { readyToMainMenu(); }
  static void describe(Describe<TheEndAds>& d);
};

}  // namespace hm
