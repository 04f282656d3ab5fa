// The options panel: the two ways to open it (game frozen, controls hidden) and the
// four ways to close it (time running again, controls back), which keep working while
// the game is frozen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "menus/dialog_options.h"

namespace hm {
namespace {

using test::PlayControls;

// Wires single openers and closers of the options panel to the PlayControls rig, uses them, and
// reads back the time scale and the shown controls. A component is given only the references it
// takes, so the shown() string reveals exactly which objects it switches and which it leaves
// alone. Some components are called directly, while others react to a touch and must be added
// before touch() runs its frames.
TEST(DialogOptionsTest, OpenedWithItsButtonAndClosedWithResumeTheGameRunsAgain) {
  PlayControls c;
  auto& open = c.w.add<ClickOptionButton>(c.w.object("Open"));
  open.optionMenu = &c.optionMenu;
  open.joystick = &c.joystick;
  open.optionButton = &c.optionButton;
  auto& resume = c.w.add<ResumeGame>(c.w.object("Resume"));
  resume.optionMenu = &c.optionMenu;
  resume.optionsButton = &c.optionButton;
  resume.joystick = &c.joystick;
  c.w.step();

  open.clickOption();
  EXPECT_EQ(c.timeScale(), 0);
  // The ring stays visible because this opener has no reference to it, only to the joystick.
  EXPECT_EQ(c.shown(), "OptionMenu JoystickRing MapButton FireButton ReloadButton");

  resume.clickNo();
  EXPECT_EQ(c.timeScale(), 1);
  EXPECT_EQ(c.shown(), test::kPlaying);
}

TEST(DialogOptionsTest, ATouchOnTheOtherOpenerHidesTheJoystickAndItsRing) {
  PlayControls c;
  auto& open = c.w.add<ClickOptionButtun>(c.w.object("OpenArea"));
  open.optionMenu = &c.optionMenu;
  open.joystick = &c.joystick;
  open.joystickRing = &c.joystickRing;
  c.w.step(2);
  EXPECT_EQ(c.timeScale(), 1);  // no touch, nothing
  c.touch();
  EXPECT_EQ(c.timeScale(), 0);
  // The option button stays this time, as this opener is given the ring instead of the button.
  EXPECT_EQ(c.shown(), "OptionMenu OptionButton MapButton FireButton ReloadButton");
}

TEST(DialogOptionsTest, EachCloserRunsTimeAgainAndShowsItsOwnControls) {
  struct Case {
    const char* name;
    std::function<void(PlayControls&)> close;  // sets the closer up and uses it
    // Names in the fixed order of shown(), not in the order the closer switches them.
    const char* shown;
    bool resumesSound;
  };
  const std::vector<Case> cases = {
      {"ResumeGame",
       [](PlayControls& c) {
         auto& r = c.w.add<ResumeGame>(c.w.object("Closer"));
         r.optionMenu = &c.optionMenu, r.optionsButton = &c.optionButton, r.joystick = &c.joystick;
         r.clickNo();
       },
       "OptionButton Joystick", false},
      {"closeOptionMenuButton",
       [](PlayControls& c) {
         auto& r = c.w.add<closeOptionMenuButton>(c.w.object("Closer"));
         r.optionMenu = &c.optionMenu, r.joystick = &c.joystick, r.mapButton = &c.mapButton;
         r.closeOptionMenu();
       },
       "Joystick MapButton", false},
      {"CloseOptionMenu",
       [](PlayControls& c) {
         auto& r = c.w.add<CloseOptionMenu>(c.w.object("Closer"));
         r.optionMenu = &c.optionMenu, r.fireButton = &c.fireButton, r.reloadButton = &c.reloadButton;
         r.joystick = &c.joystick, r.joystickring = &c.joystickRing;
         // The closer was added after the rig's last step, so it must handle a touch without an
         // idle frame before it.
         c.touch();
       },
       "Joystick JoystickRing FireButton ReloadButton", false},
      {"ClickNoButton",
       [](PlayControls& c) {
         auto& r = c.w.add<ClickNoButton>(c.w.object("Closer"));
         r.optionMenu = &c.optionMenu, r.audioStop = &c.audioStop, r.optionsButton = &c.optionButton;
         r.joystick = &c.joystick, r.joystickRing = &c.joystickRing;
         c.touch();
       },
       "OptionButton Joystick JoystickRing", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PlayControls c;
    // With everything hidden first, a control in the result can only have been shown by the
    // closer.
    c.hideAll();
    c.optionMenu.setActive(true);
    // Time and sound start in the state opposite to a running game, and the closers driven by
    // touch must work at scale 0.
    c.w.engine().time().setTimeScale(0);
    c.w.engine().audio().paused = true;
    c.w.step();
    k.close(c);
    EXPECT_EQ(c.timeScale(), 1);
    EXPECT_EQ(c.shown(), k.shown);
    // Only ClickNoButton is given the audioStop holder; after the other three the sound must still
    // be paused.
    EXPECT_EQ(c.soundPaused(), !k.resumesSound);
  }
}

}  // namespace
}  // namespace hm
