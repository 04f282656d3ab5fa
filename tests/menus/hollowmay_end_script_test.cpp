// The made-it ending: controls away and the end sound at once, the text at 4 s, black
// at 8 s, the menu at 14 s, all on scaled time.
#include <gtest/gtest.h>

#include "menus/hollowmay_end_script.h"
#include "platform/core/time.h"
#include "platform/scene/scene_manager.h"
#include "world/world_kit.h"

namespace hm {
namespace {

using test::TestWorld;

// The ending's object stays hidden through construction, so each test picks the moment its clock
// starts. `w` comes first because the references after it are made from it.
struct EndRig {
  TestWorld w;
  SceneObject& ending = w.object("TheEnd");
  SceneObject& text = w.object("youMadeItText");
  SceneObject& black = w.object("fadeBlack");
  SceneObject& joystick = w.object("joystick");
  SceneObject& ring = w.object("joystickRing");

  EndRig() {
    w.engine().scenes().addSource("Menu", R"({"objects": []})");
    // A position other than the origin lets the test prove that the end sound plays where this
    // object stands.
    ending.setPosition({1, 2, 3});
    ending.setActive(false);  // shown by whatever ends the run
    auto& end = ending.addComponent<HollowmayEndScript>();
    end.endLjud = &test::soundClip(w, "endLjud");
    end.youMadeItText = &text;
    end.fadeBlack = &black;
    end.joystick = &joystick;
    end.joystickRing = &ring;
    // Hidden at the start, so seeing them active later shows that the ending turned them on.
    text.setActive(false);
    black.setActive(false);
    w.step();
  }
  bool menuRequested() {
    for (const std::string& s : w.requestedScenes())
      if (s == "Menu") return true;
    return false;
  }
};

TEST(HollowmayEndScriptTest, TextAtFourBlackAtEightMenuAtFourteenSeconds) {
  EndRig r;
  r.w.stepSeconds(5);
  EXPECT_TRUE(r.joystick.activeSelf()) << "nothing happens before its object is shown";
  EXPECT_EQ(test::soundCount(r.w, "endLjud"), 0);

  r.ending.setActive(true);
  // One step is enough for the ending to start, and the times in the table count from after it.
  r.w.step();
  EXPECT_FALSE(r.joystick.activeSelf());
  EXPECT_FALSE(r.ring.activeSelf());
  // Must hold before back() is called on the started sounds below.
  ASSERT_EQ(test::soundCount(r.w, "endLjud"), 1);
  EXPECT_EQ(test::started(r.w).back().position, (Vec3{1, 2, 3}));
  EXPECT_TRUE(test::started(r.w).back().oneShot());

  // Rows sit 0.1 s before and after each event at 4, 8 and 14 s, which also leaves room for the
  // step already taken.
  const struct {
    double until;  // seconds since the start
    bool text, black, menu;
  } steps[] = {{3.9, false, false, false}, {4.1, true, false, false}, {7.9, true, false, false},
               {8.1, true, true, false},   {13.9, true, true, false}, {14.1, true, true, true}};
  double at = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.until);
    r.w.stepSeconds(s.until - at);
    at = s.until;
    EXPECT_EQ(r.menuRequested(), s.menu);
    if (s.menu) break;  // the play scene's objects are gone
    EXPECT_EQ(r.text.activeSelf(), s.text);
    EXPECT_EQ(r.black.activeSelf(), s.black);
  }
  EXPECT_EQ(r.w.requestedScenes().size(), 1u);
}

TEST(HollowmayEndScriptTest, APausedGameHoldsTheEnding) {
  EndRig r;
  r.ending.setActive(true);
  r.w.step();
  r.w.engine().time().setTimeScale(0);
  // Six seconds longer than the whole ending, so a timer on real time would already have asked for
  // the menu.
  r.w.stepSeconds(20);
  EXPECT_FALSE(r.text.activeSelf());
  EXPECT_FALSE(r.menuRequested());
  r.w.engine().time().setTimeScale(1);
  // The whole 14 s must still be played out, because the pause used up none of it.
  r.w.stepSeconds(14.1);
  EXPECT_TRUE(r.menuRequested());
}

}  // namespace
}  // namespace hm
