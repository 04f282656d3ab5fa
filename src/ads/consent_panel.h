#pragma once
// The advertising consent panel of the menu: shown over the menu buttons until it has
// been answered once ("GDPRoption" = 1); the answer itself goes to the SDK only. The
// privacy button reopens it at any time, and a new answer is sent again.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hm {

struct CheckingGDPR : Component {
  Ref<SceneObject> GDPRmenu, menuButtons;

  void start() override;
  void AcceptGdprButton() { answer(true); }
  void RejectGdprButton() { answer(false); }
  static void describe(Describe<CheckingGDPR>& d);

 private:
  void answer(bool consent);
};

struct clickPrivacyOption : Component {
  Ref<SceneObject> GDPRmenu, menuButtons;
  Ref<SceneObject> ljudHolder;  // carries the menu's soundEffectsMenu

  void openGDPRMenu();
  static void describe(Describe<clickPrivacyOption>& d);
};

}  // namespace hm
