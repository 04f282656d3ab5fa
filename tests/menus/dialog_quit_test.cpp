// The back key's quit dialog: freezing time and sound, the controls it hides, the
// cancel that undoes it, and the back key ignored once the stair ending has started.
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "menus/dialog_quit.h"
#include "world/trigger_end_stair.h"

namespace hm {
namespace {

using test::PlayControls;

struct QuitDialog : PlayControls {
  SceneObject& stair = w.object("TriggerInStair");
  triggerEndStair* ending = nullptr;
  PressBackButton* back = nullptr;
  ClickCancelButton* cancel = nullptr;
  SceneObject& cancelArea = w.object("CancelArea");

  QuitDialog() {
    ending = &w.add<triggerEndStair>(stair);
    ending->setEnabled(false);  // only its flag is read here
    back = &w.add<PressBackButton>(w.object("BackKey"));
    back->triggerInStair = &stair;
    back->quitGameMenu = &quitGameMenu;
    back->audioStop = &audioStop;
    back->optionsMenu = &optionMenu;
    back->optionsButton = &optionButton;
    back->joystick = &joystick;
    back->joystickRing = &joystickRing;
    cancel = &w.add<ClickCancelButton>(cancelArea);
    cancel->quitGameMenu = &quitGameMenu;
    cancel->optionsButton = &optionButton;
    cancel->joystick = &joystick;
    cancel->joystickRing = &joystickRing;
    cancel->reloadButton = &reloadButton;
    cancel->fireButton = &fireButton;
    cancel->audioStop = &audioStop;
    cancelArea.setActive(false);  // the dialog's own button area
    w.step();
  }
  void pressBack() {
    w.holdKey(Key::Escape);
    w.step();
    w.releaseKey(Key::Escape);
    w.step();
  }
};

constexpr const char* kDialogOpen = "MapButton FireButton ReloadButton QuitGameMenu";

TEST(DialogQuitTest, TheBackKeyFreezesAndSilencesTheGameAndCancelUndoesIt) {
  QuitDialog q;
  q.optionMenu.setActive(true);  // open options are closed by the dialog too
  q.pressBack();
  EXPECT_EQ(q.timeScale(), 0);
  EXPECT_TRUE(q.soundPaused());
  EXPECT_EQ(q.shown(), kDialogOpen);

  // A second press repeats the same steps and changes nothing else.
  q.pressBack();
  EXPECT_EQ(q.timeScale(), 0);
  EXPECT_EQ(q.shown(), kDialogOpen);

  q.cancelArea.setActive(true);
  q.touch();
  EXPECT_EQ(q.timeScale(), 1);
  EXPECT_FALSE(q.soundPaused());
  EXPECT_EQ(q.shown(), test::kPlaying);
}

TEST(DialogQuitTest, ALevelWithoutTheStairEndingOpensTheDialogToo) {
  QuitDialog q;
  q.back->triggerInStair.reset();
  q.pressBack();
  EXPECT_EQ(q.timeScale(), 0);
  EXPECT_EQ(q.shown(), kDialogOpen);
}

TEST(DialogQuitTest, OnlyTheFrameTheKeyGoesDownCounts) {
  QuitDialog q;
  q.w.holdKey(Key::Escape);
  q.w.step();
  EXPECT_EQ(q.shown(), kDialogOpen);
  q.w.engine().time().setTimeScale(1);
  q.quitGameMenu.setActive(false);
  q.w.step(10);  // still held
  EXPECT_EQ(q.timeScale(), 1);
  EXPECT_FALSE(q.quitGameMenu.activeSelf());
}

TEST(DialogQuitTest, TheBackKeyDoesNothingOnceTheStairEndingHasStarted) {
  QuitDialog q;
  q.ending->triggerInStairActivated = true;
  q.pressBack();
  EXPECT_EQ(q.timeScale(), 1);
  EXPECT_FALSE(q.soundPaused());
  EXPECT_EQ(q.shown(), test::kPlaying);
}

}  // namespace
}  // namespace hm
