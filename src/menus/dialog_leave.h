#pragma once
// Leaving a run for the menu from the options panel: a confirmation panel, the
// sensitivity kept on a confirmed leave, and the ways back through the black screen
// (and an interstitial) to the menu.
#include "menus/menu_any_touch.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/scene_object.h"

namespace hm {

class Button;

// Button: the confirmation shows, the options panel goes, the sensitivity is saved.
struct BackToMenu : Component {
  Ref<SceneObject> AreYouSureText, OptionMenu;
  Ref<SceneObject> savedValue;  // carries saveSensitivityData
  void backToMenu();
  static void describe(Describe<BackToMenu>& d);
};

// "No" on the confirmation: on its first frame it hooks TaskOnClick to `btn1`'s click.
struct AreYouSureNo : Component {
  Ref<Button> btn1;
  Ref<SceneObject> OptionMenu, AreYouSureText;
  void start() override;
  void TaskOnClick();  // back to the options panel
  static void describe(Describe<AreYouSureNo>& d);
};

// "Yes" on the confirmation: the sensitivity is stored cut to an integer, the way to
// the menu (with its interstitial) starts, and time runs again.
struct AreYouSureYes : Component {
  Ref<SceneObject> savedValue;      // carries saveSensitivityData
  Ref<SceneObject> gameController;  // carries PlayAds
  Ref<SceneObject> AreYouSureMenu;
  void goBackToMenu();
  static void describe(Describe<AreYouSureYes>& d);
};

// Any touch: time runs, the black screen to the menu starts, the panel goes.
struct ClickOkQuitButton : menus::AnyTouchHandler {
  Ref<SceneObject> gameController;  // carries startGameOverAds
  Ref<SceneObject> optionMenu;
  static void describe(Describe<ClickOkQuitButton>& d);

 protected:
  void onTouch() override;
};

// The same three steps as ClickOkQuitButton, in other play scenes.
struct BackToMainMenu : menus::AnyTouchHandler {
  Ref<SceneObject> gameController;
  Ref<SceneObject> optionMenu;
  static void describe(Describe<BackToMainMenu>& d);

 protected:
  void onTouch() override;
};

// Any touch: a click, all sound paused, the fade-out shown, and "MainMenu" 4 s of
// scaled time later. Every frame with a finger down starts another 4 s wait; the
// first to end loads the scene, which ends the others.
struct ClickOK : menus::AnyTouchHandler {
  Ref<AudioClip> KlickLjud;
  Ref<SceneObject> audioStop;  // carries StopAllSound
  Ref<SceneObject> fadeOut;
  static void describe(Describe<ClickOK>& d);

 protected:
  void onTouch() override;

 private:
  Sequence loadMainMenu();
};

}  // namespace hm
