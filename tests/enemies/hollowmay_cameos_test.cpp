// The ghost's appearances on trigger volumes that play a PlaySounds sound and a clip
// on her figure, then remove the figure after a fixed wait; and the head that looks
// out and is hidden again.
#include <gtest/gtest.h>

#include <functional>

#include "enemies/hollowmay_cameos.h"
#include "enemies/cameo_rig.h"

namespace hm {
namespace {

using test::CameoRoom;
using test::soundCount;

// One row per member that removes its figure: what it sounds and plays, and when the
// figure goes.
struct PassRow {
  const char* member;
  // Puts the member on the room's volume and wires its holders to the given figure and the room's
  // sounds.
  std::function<Component&(CameoRoom&, SceneObject& figure)> attach;
  const char* sound;
  const char* clip;  // the figure's first (default) clip is "Default"
  // Seconds from the entry. The first test looks 0.05 s before and after it, so 0.4 is probed at
  // 0.35 and 0.45.
  double goneAfter;
};

// Row 0 has to stay HollowmayStandScript: the face tests pick it by index and read its `face`.
const PassRow kPassRows[] = {
    {"HollowmayStandScript",
     [](CameoRoom& r, SceneObject& f) -> Component& {
       auto& c = r.volume.addComponent<HollowmayStandScript>();
       c.animationHolder = &f;
       c.soundHolder = &r.sounds;
       c.face = &r.w.object("Face");
       c.face->setActive(false);
       return c;
     },
     "stand", "turnaround", 0.4},
    {"HollowmayWalk",
     [](CameoRoom& r, SceneObject& f) -> Component& {
       auto& c = r.volume.addComponent<HollowmayWalk>();
       c.animationHolder = &f;
       c.soundHolder = &r.sounds;
       return c;
     },
     "walk", "HollowmayWalk", 2},
    {"HollowmayDoor",
     [](CameoRoom& r, SceneObject& f) -> Component& {
       auto& c = r.volume.addComponent<HollowmayDoor>();
       c.animationHolder = &f;
       c.soundHolder = &r.sounds;
       return c;
     },
     "inDoor", "Default", 1},
    {"HollowmayArm",
     [](CameoRoom& r, SceneObject& f) -> Component& {
       auto& c = r.volume.addComponent<HollowmayArm>();
       c.animationHolder = &f;
       c.soundHolder = &r.sounds;
       return c;
     },
     "headTavla", "Default", 1},
};

// One figure carries the clips of every row, so the same rig serves them all. The figure is
// initialised first, then the watch on it, and the row's member is attached last, in the
// constructor body.
struct PassRig : CameoRoom {
  SceneObject& fig = figure("Figure", {"Default", "turnaround", "HollowmayWalk"});
  Watch watch{fig};
  explicit PassRig(const PassRow& row) { row.attach(*this, fig); }
  // Asks the watch rather than `fig`, because the figure may have been removed by the time of the
  // call.
  bool figureThere() { return watch.there(); }
};

TEST(HollowmayCameosTest, EachSoundsAndPlaysAtOnceAndRemovesHerFigureAfterItsWait) {
  for (const PassRow& row : kPassRows) {
    SCOPED_TRACE(row.member);
    PassRig r(row);
    // Waits for the sound itself, so the times below run from the entry and not from the start of
    // the walk.
    r.enterUntil([&] { return soundCount(r.w, row.sound) == 1; });
    EXPECT_TRUE(CameoRoom::playing(r.fig, row.clip));
    EXPECT_EQ(test::started(r.w).back().position, (Vec3{0, 5, 0})) << "the sound plays at the holder";
    r.after(row.goneAfter - 0.05);
    EXPECT_TRUE(r.figureThere());
    r.after(0.1);
    EXPECT_FALSE(r.figureThere());
    EXPECT_EQ(soundCount(r.w, row.sound), 1);
    EXPECT_TRUE(r.w.problemLines().empty()) << test::joined(r.w.problemLines());
  }
}

TEST(HollowmayCameosTest, OnlyThePlayerSetsThemOff) {
  for (const PassRow& row : kPassRows) {
    SCOPED_TRACE(row.member);
    PassRig r(row);
    SceneObject& ball = r.w.object("Ball");
    test::walkTo(r.w, ball, {0, 0, 0});
    // Outlasts the longest wait in the table, 2 s, so a removal set off by the ball would show by
    // now.
    r.after(3);
    EXPECT_EQ(soundCount(r.w, row.sound), 0);
    EXPECT_TRUE(r.figureThere());
  }
}

// A second entry during the wait starts the sound and the clip over; its own clean-up
// later finds the figure gone already and passes without a word.
TEST(HollowmayCameosTest, ReenteringDuringTheWaitRestartsThemAndTheSecondCleanupIsSilent) {
  for (const PassRow& row : kPassRows) {
    SCOPED_TRACE(row.member);
    PassRig r(row);
    r.enterUntil([&] { return soundCount(r.w, row.sound) == 1; });
    // The leaving and the re-entry have to fit in the other half of the wait, 0.2 s for the stand
    // row, because both clip times are read from her figure.
    r.after(row.goneAfter / 2);
    r.leave();
    const float before = CameoRoom::clipTime(r.fig, row.clip);
    r.enterUntil([&] { return soundCount(r.w, row.sound) == 2; });
    EXPECT_LT(CameoRoom::clipTime(r.fig, row.clip), before) << "the clip starts over";
    // Counted from the second entry, so both clean-ups have fallen due. In the walk row each comes
    // 2 s after its own entry, and this look comes 2.2 s after the second.
    r.after(row.goneAfter + 0.2);
    EXPECT_FALSE(r.figureThere());
    EXPECT_TRUE(r.w.problemLines().empty()) << test::joined(r.w.problemLines());
  }
}

TEST(HollowmayCameosTest, AnEntryAfterTheFigureIsGoneOnlySounds) {
  PassRig r(kPassRows[0]);
  SceneObject& face = *r.volume.getComponent<HollowmayStandScript>()->face;
  r.enterUntil([&] { return soundCount(r.w, "stand") == 1; });
  r.after(1);
  r.leave();
  r.enterUntil([&] { return soundCount(r.w, "stand") == 2; });
  // Looks after every step, since a face shown briefly would be missed by a single look at the
  // end.
  for (int i = 0; i < 30; ++i) {
    r.w.step();
    ASSERT_FALSE(face.activeSelf()) << "no face without her";
  }
  EXPECT_TRUE(r.w.problemLines().empty()) << test::joined(r.w.problemLines());
}

TEST(HollowmayCameosTest, HerFaceFlashesFromPointThreeToPointFourSeconds) {
  PassRig r(kPassRows[0]);
  SceneObject& face = *r.volume.getComponent<HollowmayStandScript>()->face;
  r.enterUntil([&] { return soundCount(r.w, "stand") == 1; });
  const struct {
    double at;
    bool face, figure;
  } steps[] = {{0.27, false, true}, {0.33, true, true}, {0.37, true, true}, {0.43, false, false}};
  double now = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.at);
    // `at` counts from the entry while `after` takes a span, so the passes wait 0.27, 0.06, 0.04
    // and 0.06 s. The samples lie 0.03 s either side of each change.
    r.after(s.at - now);
    now = s.at;
    EXPECT_EQ(face.activeSelf(), s.face);
    EXPECT_EQ(r.figureThere(), s.figure);
  }
}

struct HeadRig : CameoRoom {
  SceneObject& head = figure("Head", {"HollowmayHeadAnim2"});
  SceneObject& other = test::triggerVolume(w, "OtherTrigger", {20, 0, 0});
  HeadRig() {
    // Hidden from the start, so that her head turning active marks the moment of the entry, from
    // which the three seconds are counted.
    head.setActive(false);
    auto& c = volume.addComponent<HollowmayTriggerScript>();
    c.animationHolder = &head;
    c.trigger = &other;
  }
};

TEST(HollowmayCameosTest, TheHeadLooksOutForThreeSecondsThenItAndTheTriggerAreHidden) {
  HeadRig r;
  r.enterUntil([&] { return r.head.activeSelf(); });
  EXPECT_TRUE(CameoRoom::playing(r.head, "HollowmayHeadAnim2"));
  r.after(2.95);
  EXPECT_TRUE(r.head.activeSelf());
  EXPECT_TRUE(r.other.activeSelf());
  r.after(0.1);
  EXPECT_FALSE(r.head.activeSelf());
  EXPECT_FALSE(r.other.activeSelf());
  EXPECT_TRUE(CameoRoom::Watch(r.head).there()) << "hidden, not destroyed";
}

}  // namespace
}  // namespace hm
