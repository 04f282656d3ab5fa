/*
 * Moves the player between the menu's panels by hiding one set of objects and showing another,
 * after a click sound. Some components expose an op for an on-screen button to call, while the
 * others derive from AnyTouchHandler and react to touches anywhere. The components keep no common
 * state; they work together only through the scene objects they reference.
 */
#include "menus/menu_panels.h"

#include "menus/menu_steps.h"
#include "platform/anim/animation_player.h"
#include "shell/lookup.h"

namespace hm {

using menus::hide;
using menus::menuClick;
using menus::show;

void ClickPlayButton::clickPlay() {
  menuClick(*this, ljudHolder);
  show(difficultyMenu);
  hide(Menu);
}

void ClickBackButton::clickBack() {
  menuClick(*this, ljudHolder);
  hide(difficultyMenu);
  show(Menu);
}

void ClickHelpButton::clickHelp() {
  menuClick(*this, ljudHolder);
  show(helpMenu);
  hide(menuButtons);
}

void ClickOkButton::closeHelp() {
  menuClick(*this, ljudHolder);
  hide(helpsceneMenu);
  show(MenuButtons);
}

// The flag is set before anything else, so a second finger in the same frame already returns at
// the check. Only closeAfterClip clears it.
void ClickOkHelpMenu::onTouch() {
  if (hasClicked) return;
  hasClicked = true;
  menuClick(*this, ljudHolder);
  componentOn<Animation>(helpMenu, *this, "helpMenu").play("HelpMenuAnimDown");
  startSequence(closeAfterClip());
}

// Waits out a fixed second from the touch, not the clip's actual end, so a clip longer than 1 s
// would be cut off when the panel is hidden.
Sequence ClickOkHelpMenu::closeAfterClip() {
  co_await wait(1);
  // Cleared before the panel goes, so the handler accepts a touch the next time the panel is
  // opened.
  hasClicked = false;
  show(MenuButtons);
  hide(helpMenu);
}

void ClickBackButton2::onTouch() {
  menuClick(*this, ljudHolder);
  // If this component sits under the help panel, hiding the panel makes it inactive, and
  // AnyTouchHandler's loop stops before handling further touches of the frame.
  hide(helpMenu);
  show(playButton);
  show(helpButton);
  show(quitButton);
  show(linkButton);
}

// There is no guard flag here, so each touch handled clicks and requests the quit again.
void QuitApplication::onTouch() {
  menuClick(*this, ljudHolder);
  engine().requestQuit();
}

void ClickPlayButton::describe(Describe<ClickPlayButton>& d) {
  // The op is the entry point for the button; the touch handlers below register none, because
  // their update() calls onTouch directly.
  d.field("Menu", &ClickPlayButton::Menu)
      .field("difficultyMenu", &ClickPlayButton::difficultyMenu)
      .field("ljudHolder", &ClickPlayButton::ljudHolder)
      .op("clickPlay", &ClickPlayButton::clickPlay);
}

void ClickBackButton::describe(Describe<ClickBackButton>& d) {
  d.field("Menu", &ClickBackButton::Menu)
      .field("difficultyMenu", &ClickBackButton::difficultyMenu)
      .field("ljudHolder", &ClickBackButton::ljudHolder)
      .op("clickBack", &ClickBackButton::clickBack);
}

void ClickHelpButton::describe(Describe<ClickHelpButton>& d) {
  d.field("helpMenu", &ClickHelpButton::helpMenu)
      .field("menuButtons", &ClickHelpButton::menuButtons)
      .field("ljudHolder", &ClickHelpButton::ljudHolder)
      .op("clickHelp", &ClickHelpButton::clickHelp);
}

void ClickOkButton::describe(Describe<ClickOkButton>& d) {
  d.field("helpsceneMenu", &ClickOkButton::helpsceneMenu)
      .field("MenuButtons", &ClickOkButton::MenuButtons)
      .field("ljudHolder", &ClickOkButton::ljudHolder)
      .op("closeHelp", &ClickOkButton::closeHelp);
}

void ClickOkHelpMenu::describe(Describe<ClickOkHelpMenu>& d) {
  // hasClicked is registered too, so a scene that starts it as true leaves the handler ignoring
  // touches.
  d.field("helpMenu", &ClickOkHelpMenu::helpMenu)
      .field("MenuButtons", &ClickOkHelpMenu::MenuButtons)
      .field("ljudHolder", &ClickOkHelpMenu::ljudHolder)
      .field("hasClicked", &ClickOkHelpMenu::hasClicked);
}

void ClickBackButton2::describe(Describe<ClickBackButton2>& d) {
  d.field("helpMenu", &ClickBackButton2::helpMenu)
      .field("playButton", &ClickBackButton2::playButton)
      .field("helpButton", &ClickBackButton2::helpButton)
      .field("quitButton", &ClickBackButton2::quitButton)
      .field("linkButton", &ClickBackButton2::linkButton)
      .field("ljudHolder", &ClickBackButton2::ljudHolder);
}

void QuitApplication::describe(Describe<QuitApplication>& d) { d.field("ljudHolder", &QuitApplication::ljudHolder); }

HM_COMPONENT(ClickPlayButton);
HM_COMPONENT(ClickBackButton);
HM_COMPONENT(ClickHelpButton);
HM_COMPONENT(ClickOkButton);
HM_COMPONENT(ClickOkHelpMenu);
HM_COMPONENT(ClickBackButton2);
HM_COMPONENT(QuitApplication);

}  // namespace hm
