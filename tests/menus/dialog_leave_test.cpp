// Leaving a run for the menu: the confirmation panel and its "no", the sensitivity
// kept on a confirmed leave, the black-screen ways out and the fade to "MainMenu".
#include <gtest/gtest.h>

#include <string>

#include "ads/black_screen_ads.h"
#include "ads/play_ads.h"
#include "audio/sound_kit.h"
#include "dialog_fixture.h"
#include "menus/dialog_leave.h"
#include "platform/ads/scripted_ad_provider.h"
#include "platform/base/preferences.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "player/sensitivity.h"
#include "shell/vocabulary.h"

namespace hm {
namespace {

using test::PlayControls;

// The options panel with its confirmation, the sensitivity holder, and a game
// controller with its black screen; "Menu" and "MainMenu" exist to go to.
struct Leaving : PlayControls {
  ScriptedAdProvider& ads = useScriptedAds(w.engine());
  SceneObject& sure = w.object("AreYouSure");
  SceneObject& holder = w.object("SensitivityHolder");
  SceneObject& controller = w.object("GameController");
  SceneObject& black = w.object("BlackScreen");
  saveSensitivityData* sens = nullptr;

  Leaving() {
    // Ad loads fail here, so no test depends on an ad being shown; the way to the menu must work
    // without one.
    ads.loadAnswer = ScriptedAdProvider::LoadAnswer::Fail;
    w.engine().scenes().addSource(vocab::scene::menu, R"({"objects": [{"name": "MenuRoot"}]})");
    w.engine().scenes().addSource(vocab::scene::mainMenu, R"({"objects": [{"name": "MainMenuRoot"}]})");
    sens = &w.add<saveSensitivityData>(holder);
    sure.setActive(false);
    black.setActive(false);
    // The fixture starts with the options panel hidden, but leaving begins from the open panel.
    optionMenu.setActive(true);
  }
  int storedSensitivity() { return w.prefs().getInt(vocab::key::sensitivity); }
  // Looks through all requests, so neither their order nor a repeated request matters.
  bool requested(const char* scene) {
    for (const std::string& s : w.requestedScenes())
      if (s == scene) return true;
    return false;
  }
};

TEST(DialogLeaveTest, BackToMenuAsksFirstAndSavesTheSensitivity) {
  Leaving l;
  auto& back = l.w.add<BackToMenu>(l.w.object("Back"));
  back.AreYouSureText = &l.sure;
  back.OptionMenu = &l.optionMenu;
  back.savedValue = &l.holder;
  l.w.step();
  // Set after the first step, so start-up cannot replace it. 149.7 must be stored as 149; rounding
  // would give 150.
  l.sens->sliderValue = 149.7f;
  back.backToMenu();
  EXPECT_TRUE(l.sure.activeSelf());
  EXPECT_FALSE(l.optionMenu.activeSelf());
  EXPECT_EQ(l.storedSensitivity(), 149);
}

TEST(DialogLeaveTest, NoOnTheConfirmationListensToItsButtonFromItsFirstFrame) {
  Leaving l;
  SceneObject& noObject = l.w.object("NoButton");
  auto& button = l.w.add<Button>(noObject);
  auto& no = l.w.add<AreYouSureNo>(noObject);
  no.btn1 = &button;
  no.OptionMenu = &l.optionMenu;
  no.AreYouSureText = &l.sure;
  // btn1 has to be set before this step, because the listener is expected to be in place once the
  // first frame has run.
  l.w.step();
  // The second round shows that the listener stays attached after a click.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    l.optionMenu.setActive(false);
    l.sure.setActive(true);
    button.click();
    EXPECT_TRUE(l.optionMenu.activeSelf());
    EXPECT_FALSE(l.sure.activeSelf());
  }
}

TEST(DialogLeaveTest, YesStoresTheSensitivityCutToAnIntegerAndRunsTimeBeforeTheAdFlow) {
  Leaving l;
  // The ad component sits on the controller because the "yes" button is handed only that object
  // and has to find the component there.
  l.w.add<PlayAds>(l.controller).blackScreen = &l.black;
  auto& yes = l.w.add<AreYouSureYes>(l.w.object("Yes"));
  yes.savedValue = &l.holder;
  yes.gameController = &l.controller;
  yes.AreYouSureMenu = &l.sure;
  l.sure.setActive(true);
  // Frozen as while a dialog is open; without the restored scale the black screen's wait would
  // never end.
  l.w.engine().time().setTimeScale(0);
  l.w.step();
  l.sens->sliderValue = 150.9f;

  yes.goBackToMenu();
  EXPECT_EQ(l.storedSensitivity(), 150);
  EXPECT_EQ(l.timeScale(), 1);
  EXPECT_FALSE(l.sure.activeSelf());
  EXPECT_TRUE(l.black.activeSelf());
  // The black screen's 2 s run on the restored time, then the menu.
  l.w.stepSeconds(2.2);
  EXPECT_TRUE(l.requested(vocab::scene::menu));
}

TEST(DialogLeaveTest, TheQuitButtonsRunTimeShowTheBlackScreenAndCloseThePanel) {
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which == 0 ? "ClickOkQuitButton" : "BackToMainMenu");
    // A fresh rig for each button, so the time scale and black screen left by the first cannot
    // satisfy the checks on the second.
    Leaving l;
    l.w.add<startGameOverAds>(l.controller).blackScreen = &l.black;
    SceneObject& area = l.w.object("QuitArea");
    if (which == 0) {
      auto& q = l.w.add<ClickOkQuitButton>(area);
      q.gameController = &l.controller;
      q.optionMenu = &l.optionMenu;
    } else {
      auto& q = l.w.add<BackToMainMenu>(area);
      q.gameController = &l.controller;
      q.optionMenu = &l.optionMenu;
    }
    l.w.engine().time().setTimeScale(0);
    // The component gets a frame without a touch first, with time still frozen; the touch that
    // follows must work at scale 0.
    l.w.step();
    l.touch();
    EXPECT_EQ(l.timeScale(), 1);
    EXPECT_TRUE(l.black.activeSelf());
    EXPECT_FALSE(l.optionMenu.activeSelf());
  }
}

// ClickOK on its own spot, with its click and fade-out.
struct ClickingOk : Leaving {
  SceneObject& fade = w.object("FadeOut");
  ClickOK* ok = nullptr;
  ClickingOk() {
    ok = &w.add<ClickOK>(w.object("OkArea"));
    // clicks() counts by this clip name, so the two strings must stay the same.
    ok->KlickLjud = &test::makeClip(w, "klick");
    ok->audioStop = &audioStop;
    ok->fadeOut = &fade;
    fade.setActive(false);
    // ClickOK has had its first frame before a test touches the screen, and its references are all
    // set by then.
    w.step();
  }
  int clicks() { return test::audio(w).startedCount("klick"); }
};

TEST(DialogLeaveTest, ClickOkPausesTheSoundFadesOutAndLoadsMainMenuFourSecondsLater) {
  ClickingOk c;
  // tap() has already run the frame with the finger down, so the results can be checked at once.
  c.w.tap(0, {20, 20});
  EXPECT_EQ(c.clicks(), 1);
  EXPECT_TRUE(c.soundPaused());
  EXPECT_TRUE(c.fade.activeSelf());
  c.w.step();  // the frame the finger lifts is a touch too
  EXPECT_EQ(c.clicks(), 2);
  // Together with the touch frames this stays just short of four seconds; the next 0.2 s passes
  // the mark whichever of the two touches the wait is counted from.
  c.w.stepSeconds(3.9);
  EXPECT_FALSE(c.requested(vocab::scene::mainMenu));
  c.w.stepSeconds(0.2);
  EXPECT_TRUE(c.requested(vocab::scene::mainMenu));
}

TEST(DialogLeaveTest, ClickOkWaitsOnScaledTimeSoAFrozenGameStaysPut) {
  ClickingOk c;
  c.w.engine().time().setTimeScale(0);
  c.touch();
  // Far more than four seconds of frames, but at scale 0 none of it counts towards the wait.
  c.w.stepSeconds(10);
  EXPECT_FALSE(c.requested(vocab::scene::mainMenu));
  c.w.engine().time().setTimeScale(1);
  // No new touch is made: the wait begun while frozen is still pending and now needs its full four
  // seconds.
  c.w.stepSeconds(4.1);
  EXPECT_TRUE(c.requested(vocab::scene::mainMenu));
}

}  // namespace
}  // namespace hm
