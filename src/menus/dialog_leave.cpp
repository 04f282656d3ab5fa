/*
 * Holds the handlers that lead out of a run, each acting on scene objects and on components found
 * through holder objects, with no state shared directly between them. BackToMenu opens the
 * question, AreYouSureNo returns to the options, and AreYouSureYes stores the sensitivity and
 * hands over to PlayAds. ClickOkQuitButton and BackToMainMenu skip the question and hand over to
 * startGameOverAds. ClickOK goes through neither and loads its scene from a timed sequence.
 */
#include "menus/dialog_leave.h"

#include "ads/black_screen_ads.h"
#include "ads/play_ads.h"
#include "audio/stop_all_sound.h"
#include "menus/menu_steps.h"
#include "platform/audio/audio_source.h"
#include "platform/base/preferences.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "player/sensitivity.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

using menus::hide;
using menus::setTimeScale;
using menus::show;

void BackToMenu::backToMenu() {
  show(AreYouSureText);
  hide(OptionMenu);
  // Saved as soon as the question opens, so a later "No", which only switches panels, does not
  // undo it.
  componentOn<saveSensitivityData>(savedValue, *this, "savedValue").SaveData();
}

void AreYouSureNo::start() {
  Button& button = *btn1;
  // Adds to the click lists rather than replacing them. The operation is bound by its text, so
  // "TaskOnClick" must match the name given to op() in describe().
  button.onClickTargets.emplace_back(&object());
  button.onClickOperations.emplace_back("TaskOnClick");
}

void AreYouSureNo::TaskOnClick() {
  show(OptionMenu);
  hide(AreYouSureText);
}

void AreYouSureYes::goBackToMenu() {
  // Cut towards zero: 150.9 is kept as 150.
  const float sensitivity = componentOn<saveSensitivityData>(savedValue, *this, "savedValue").sliderValue;
  prefs().setInt(vocab::key::sensitivity, static_cast<int>(sensitivity));
  componentOn<PlayAds>(gameController, *this, "gameController").toMainMenu();
  hide(AreYouSureMenu);
  // The options panel stops time when it opens; without this the scale would stay at 0 after the
  // panel has gone.
  setTimeScale(*this, 1);
}

void ClickOkQuitButton::onTouch() {
  // Time is released before the black screen starts, because a wait in scaled time would not end
  // at a scale of 0.
  setTimeScale(*this, 1);
  componentOn<startGameOverAds>(gameController, *this, "gameController").toMainMenu();
  hide(optionMenu);
}

void BackToMainMenu::onTouch() {
  setTimeScale(*this, 1);
  componentOn<startGameOverAds>(gameController, *this, "gameController").toMainMenu();
  hide(optionMenu);
}

void ClickOK::onTouch() {
  playClipAtPoint(engine(), &*KlickLjud, object().position());
  componentOn<StopAllSound>(audioStop, *this, "audioStop").stopSounds();
  show(fadeOut);
  startSequence(loadMainMenu());
}

// The wait counts scaled time, and this handler does not set the time scale itself, so it relies
// on time already running.
Sequence ClickOK::loadMainMenu() {
  co_await wait(4);
  engine().scenes().load(vocab::scene::mainMenu);
}

void BackToMenu::describe(Describe<BackToMenu>& d) {
  d.field("AreYouSureText", &BackToMenu::AreYouSureText)
      .field("OptionMenu", &BackToMenu::OptionMenu)
      .field("savedValue", &BackToMenu::savedValue)
      .op("backToMenu", &BackToMenu::backToMenu);
}

void AreYouSureNo::describe(Describe<AreYouSureNo>& d) {
  d.field("btn1", &AreYouSureNo::btn1)
      .field("OptionMenu", &AreYouSureNo::OptionMenu)
      .field("AreYouSureText", &AreYouSureNo::AreYouSureText)
      .op("TaskOnClick", &AreYouSureNo::TaskOnClick);
}

void AreYouSureYes::describe(Describe<AreYouSureYes>& d) {
  d.field("savedValue", &AreYouSureYes::savedValue)
      .field("gameController", &AreYouSureYes::gameController)
      .field("AreYouSureMenu", &AreYouSureYes::AreYouSureMenu)
      .op("goBackToMenu", &AreYouSureYes::goBackToMenu);
}

void ClickOkQuitButton::describe(Describe<ClickOkQuitButton>& d) {
  d.field("gameController", &ClickOkQuitButton::gameController).field("optionMenu", &ClickOkQuitButton::optionMenu);
}

void BackToMainMenu::describe(Describe<BackToMainMenu>& d) {
  d.field("gameController", &BackToMainMenu::gameController).field("optionMenu", &BackToMainMenu::optionMenu);
}

void ClickOK::describe(Describe<ClickOK>& d) {
  d.field("KlickLjud", &ClickOK::KlickLjud).field("audioStop", &ClickOK::audioStop).field("fadeOut", &ClickOK::fadeOut);
}

HM_COMPONENT(BackToMenu);
HM_COMPONENT(AreYouSureNo);
HM_COMPONENT(AreYouSureYes);
HM_COMPONENT(ClickOkQuitButton);
HM_COMPONENT(BackToMainMenu);
HM_COMPONENT(ClickOK);

}  // namespace hm
