#pragma once
// The panel menu: on-screen buttons whose actions show and hide the menu's panels
// (the main buttons, the difficulty panel, the help panel), and a few handlers that
// act on any touch while their object is shown. Each one clicks first
// (`soundEffectsMenu.buttonClick` on `ljudHolder`).
#include "menus/menu_any_touch.h"
#include "platform/core/scene_object.h"

namespace hm {

// Main buttons -> difficulty panel.
struct ClickPlayButton : Component {
  Ref<SceneObject> Menu, difficultyMenu, ljudHolder;
  void clickPlay();
  static void describe(Describe<ClickPlayButton>& d);
};

// Difficulty panel -> main buttons.
struct ClickBackButton : Component {
  Ref<SceneObject> Menu, difficultyMenu, ljudHolder;
  void clickBack();
  static void describe(Describe<ClickBackButton>& d);
};

// Main buttons -> help panel.
struct ClickHelpButton : Component {
  Ref<SceneObject> helpMenu, menuButtons, ljudHolder;
  void clickHelp();
  static void describe(Describe<ClickHelpButton>& d);
};

// Help panel -> main buttons.
struct ClickOkButton : Component {
  Ref<SceneObject> helpsceneMenu, MenuButtons, ljudHolder;
  void closeHelp();
  static void describe(Describe<ClickOkButton>& d);
};

// Closes the help panel with its "HelpMenuAnimDown" clip. The first touch starts the
// closing; further touches do nothing until the panel has gone a second later, so a
// held finger clicks and plays the clip once.
struct ClickOkHelpMenu : menus::AnyTouchHandler {
  Ref<SceneObject> helpMenu;  // the help panel, with its own animation player
  Ref<SceneObject> MenuButtons, ljudHolder;
  bool hasClicked = false;
  static void describe(Describe<ClickOkHelpMenu>& d);

 protected:
  void onTouch() override;

 private:
  Sequence closeAfterClip();
};

// Help panel -> the main buttons and the link button.
struct ClickBackButton2 : menus::AnyTouchHandler {
  Ref<SceneObject> helpMenu, playButton, helpButton, quitButton, linkButton, ljudHolder;
  static void describe(Describe<ClickBackButton2>& d);

 protected:
  void onTouch() override;
};

// Click, then quit the application.
struct QuitApplication : menus::AnyTouchHandler {
  Ref<SceneObject> ljudHolder;
  static void describe(Describe<QuitApplication>& d);

 protected:
  void onTouch() override;
};

}  // namespace hm
