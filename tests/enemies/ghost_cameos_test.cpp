// Ghost figures that show themselves once: on a volume, on their own first frame,
// or when their own clip plays.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/ghost_cameos.h"
#include "enemies/cameo_rig.h"

namespace hm {
namespace {

using test::CameoRoom;
using test::TestWorld;
using test::soundCount;

// Puts each appearance component into a small room, triggers it by a volume, by first activation
// or by its clip, and checks the clip, the sound and what is gone or switched later. Delays are
// tested from both sides, with one check just before the time is up and one just after, so the
// frames spent on walking must stay few. Components that remove objects are followed through a
// Watch made beforehand, since the plain references are no longer usable once the object is freed.
TEST(GhostCameosTest, TheLookUpFiresOnceAndItsVolumeGoesAfterThreeSeconds) {
  CameoRoom r;
  SceneObject& ghost = r.figure("LookingGhost", {"ghostlookup"});
  auto& c = r.volume.addComponent<GhostLookUp>();
  c.Ghostljud = &test::soundClip(r.w, "lookup");
  c.ghostanimation = &ghost;
  const CameoRoom::Watch volume(r.volume), figure(ghost);
  r.enterUntil([&] { return soundCount(r.w, "lookup") == 1; });
  EXPECT_TRUE(CameoRoom::playing(ghost, "ghostlookup"));
  EXPECT_TRUE(c.activated);
  EXPECT_EQ(test::started(r.w).back().position, (Vec3{0, 0, 0}));

  r.after(1);
  r.reenter();
  EXPECT_EQ(soundCount(r.w, "lookup"), 1) << "a second entry during the wait does nothing";
  // 1 s and 1.8 s make 2.8 s plus the frames of the walks, which must still be under 3; the last
  // 0.2 s takes it past.
  r.after(1.8);
  EXPECT_TRUE(volume.there());
  r.after(0.2);
  EXPECT_FALSE(volume.there());
  EXPECT_TRUE(figure.there()) << "the figure stays";
}

TEST(GhostCameosTest, TheRunnerRunsOffAndIsGoneAfterFiveSecondsThenOnlyItsSoundRepeats) {
  CameoRoom r;
  SceneObject& ghost = r.figure("RunningGhost", {"GhostRun2"});
  auto& c = r.volume.addComponent<GhostRunScript>();
  c.ghostObject = &ghost;
  c.Ghostljud = &test::soundClip(r.w, "run");
  const CameoRoom::Watch figure(ghost);
  r.enterUntil([&] { return soundCount(r.w, "run") == 1; });
  EXPECT_TRUE(CameoRoom::playing(ghost, "GhostRun2"));
  r.after(4.95);
  EXPECT_TRUE(figure.there());
  r.after(0.1);
  EXPECT_FALSE(figure.there());
  // The figure is already gone, so this entry runs with a dead reference. The 6 s cover a second
  // five-second wait, and neither the entry nor its end may log a problem.
  r.reenter();
  r.after(6);
  EXPECT_EQ(soundCount(r.w, "run"), 2);
  EXPECT_TRUE(r.w.problemLines().empty()) << test::joined(r.w.problemLines());
}

// Members that act on their own first frame: a clip on their own object, and for the
// endings a sound at their position.
TEST(GhostCameosTest, FirstFrameMembersPlayTheirClipWhenTheirObjectFirstShows) {
  struct Row {
    const char* clip;
    // The lambdas capture nothing, so they convert to plain function pointers; each row can add a
    // different component type.
    void (*attach)(CameoRoom&, SceneObject&);
    const char* sound;  // null: none
  };
  const Row rows[] = {
      {"GhostWalkForward", [](CameoRoom&, SceneObject& o) { o.addComponent<GhostStartWalk>(); }, nullptr},
      {"ghostEnd",
       [](CameoRoom& r, SceneObject& o) { o.addComponent<GhostEnd>().Ghostljud = &test::soundClip(r.w, "end"); },
       "end"},
      {"GhostCrawlEnd",
       [](CameoRoom& r, SceneObject& o) { o.addComponent<GhostEnd2>().Ghostljud = &test::soundClip(r.w, "end"); },
       "end"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.clip);
    CameoRoom r;
    // The wanted clip comes second, so "Other" is the default. A component that just played the
    // default clip would fail.
    SceneObject& ghost = r.figure("EndGhost", {"Other", row.clip});
    ghost.setPosition({3, 0, 4});
    // Switched off before the component is added, so its first frame cannot come early; the second
    // that follows must pass without the clip starting.
    ghost.setActive(false);
    row.attach(r, ghost);
    r.after(1);
    EXPECT_FALSE(CameoRoom::playing(ghost, row.clip));
    ghost.setActive(true);
    r.w.step();
    EXPECT_TRUE(CameoRoom::playing(ghost, row.clip));
    if (row.sound) {
      ASSERT_EQ(soundCount(r.w, row.sound), 1);
      EXPECT_EQ(test::started(r.w).back().position, (Vec3{3, 0, 4}));
    }
    // Showing the object again is not a new first frame: the sound count has to stay at 1.
    ghost.setActive(false);
    ghost.setActive(true);
    r.w.step();
    if (row.sound) EXPECT_EQ(soundCount(r.w, row.sound), 1) << "only the first frame";
  }
}

TEST(GhostCameosTest, TheHeadSoundsAndGivesTheGhostAndTheTouchAreaBackThreeSecondsLater) {
  CameoRoom r;
  SceneObject& touch = r.w.object("TouchArea");
  SceneObject& ghost = r.w.object("Hollowmay");
  SceneObject& head = r.w.object("Head");
  touch.setActive(false);
  ghost.setActive(false);
  // The head is off while it is set up, so its three seconds count from the activation below and
  // not from the moment the component was added.
  head.setActive(false);
  auto& c = head.addComponent<HollowmayHead>();
  c.touchArea = &touch;
  c.hollowmay = &ghost;
  c.headLjud = &test::soundClip(r.w, "head");
  const CameoRoom::Watch self(head);
  head.setActive(true);
  r.w.step();
  EXPECT_EQ(soundCount(r.w, "head"), 1);
  r.after(2.95);
  EXPECT_FALSE(touch.activeSelf());
  EXPECT_FALSE(ghost.activeSelf());
  r.after(0.1);
  EXPECT_TRUE(touch.activeSelf());
  EXPECT_TRUE(ghost.activeSelf());
  EXPECT_FALSE(self.there());
}

// The members are built in the order they are declared, so looker must stay above look, which is
// added to it. "Ghostlook" is not the default clip, and the looker starts with a tag other than
// "Untagged" so that the change can be seen.
struct LookRig : CameoRoom {
  SceneObject& looker = figure("Looker", {"Idle", "Ghostlook"});
  SceneObject& ghost = w.object("Ghost");
  SceneObject& playerMark = w.object("PlayerMark");
  SceneObject& closer = w.object("CloserPlayer");
  SceneObject& obj = w.object("Obj");
  GhostHaveLook& look = looker.addComponent<GhostHaveLook>();
  LookRig() {
    looker.setTag("Enemy");
    playerMark.setPosition({0, 0, 10});
    closer.setPosition({4, 0, 6});
    look.ghost = &ghost;
    look.Player = &playerMark;
    look.closerPlayer = &closer;
    look.obj = &obj;
  }
};

TEST(GhostCameosTest, TheLookerStepsCloseOnTheFirstFrameOfItsClipAndHidesTheGhostFiveSecondsLater) {
  LookRig r;
  r.after(1);
  EXPECT_FALSE(r.look.ghostlooked) << "not before the clip plays";
  EXPECT_EQ(r.obj.position(), (Vec3{0, 0, 0}));

  r.looker.getComponent<Animation>()->play("Ghostlook");
  r.w.step();
  EXPECT_TRUE(r.look.ghostlooked);
  EXPECT_EQ(r.looker.tag(), "Untagged");
  EXPECT_EQ(r.obj.position(), (Vec3{4, 0, 6}));
  const Vec3 f = r.obj.forward();
  // From the origin the mark at (0, 0, 10) lies straight along z, giving 1. Turning after the move
  // to (4, 0, 6) would give about 0.71, so this pins the order: turn first, then move.
  EXPECT_NEAR(f.z, 1, 1e-4) << "turned at its old place towards the player mark";
  r.after(4.9);
  EXPECT_TRUE(r.ghost.activeSelf());
  r.after(0.15);
  EXPECT_FALSE(r.ghost.activeSelf());

  // Played again later: it does not act again.
  r.obj.setPosition({9, 9, 9});
  // Stopped first so that the clip really starts anew, giving the component a second first frame
  // to ignore.
  r.looker.getComponent<Animation>()->stop();
  r.looker.getComponent<Animation>()->play("Ghostlook");
  // Shown again so that a second hiding would be noticed; the 6 s below outlast the five-second
  // delay.
  r.ghost.setActive(true);
  r.after(6);
  EXPECT_EQ(r.obj.position(), (Vec3{9, 9, 9}));
  EXPECT_TRUE(r.ghost.activeSelf());
}

// The shipped ghost model carries every clip her appearances play, so a level can
// make each figure an instance of it; the checker passes such a figure.
TEST(GhostCameosTest, TheGhostModelHasTheClipsOfHerAppearances) {
  TestWorld w{test::shippedContent()};
  ASSERT_TRUE(w.loadScene("Figures", R"({"objects": [
    {"name": "Figure", "model": "models/ghost.glb", "components": [{"type": "Animation", "playAutomatically": false}]}]})"));
  SceneObject* f = w.engine().findAny("Figure");
  ASSERT_NE(f, nullptr);
  const Animation* anim = f->getComponent<Animation>();
  for (const char* clip : {"turnaround", "HollowmayWalk", "HollowmayHeadAnim2", "ghostlookup", "GhostRun2",
                           "GhostWalkForward", "ghostEnd", "GhostCrawlEnd", "Ghostlook", "Take 001", "Crawling",
                           "reach", "idle"}) {
    const AnimationState* s = anim->state(clip);
    // Ends the test at a missing clip, before the null state is used on the next line.
    ASSERT_NE(s, nullptr) << clip;
    EXPECT_GT(s->length(), 1.0f) << clip;
  }
}

}  // namespace
}  // namespace hm
