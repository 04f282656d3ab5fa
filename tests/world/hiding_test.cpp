// Hiding places: the hunter's playerHiding follows the player into and out of hiding
// volumes and wardrobes, and stays set while he stays inside; the in-wardrobe control
// works the doors once per touch; the wardrobe tags its leaves from its clips.
#include <gtest/gtest.h>

#include "enemies/ai_follow.h"
#include "support/hunter_room.h"
#include "world/hiding_volumes.h"
#include "world/hiding_wardrobe.h"
#include "world_kit.h"

namespace hm {
namespace {

using test::TestWorld;

// The hunter's component, held still: only its flags matter here.
AIfollow& hunter(TestWorld& w) {
  auto& ai = w.object("Monster").addComponent<AIfollow>();
  ai.setEnabled(false);
  return ai;
}

SceneObject& player(TestWorld& w) {
  SceneObject& p = w.object("Player");
  p.setTag("Player");
  p.setPosition({0, 0, -10});
  return p;
}

TEST(HidingTriggerTest, ThePlayerInsideIsHiddenUntilHeLeavesAndOthersDoNotCount) {
  TestWorld w;
  AIfollow& ai = hunter(w);
  test::triggerVolume(w, "Curtain", {0, 0, 0}).addComponent<HidingTrigger>().monster = &ai.object();
  SceneObject& monster = w.object("Body");
  monster.setTag("Enemy");
  SceneObject& p = player(w);
  w.step();

  test::walkTo(w, monster, {0, 0, 0});
  EXPECT_FALSE(ai.playerHiding) << "only the player hides";
  test::walkTo(w, p, {0.3f, 0, 0});
  EXPECT_TRUE(ai.playerHiding);
  test::walkTo(w, p, {0, 0, 5});
  EXPECT_FALSE(ai.playerHiding);
}

// The hunter clears playerHiding when it gives up a search, whether or not the player
// is still inside. A player who stays put is hidden again at once; one who stands in
// two overlapping volumes stays hidden when he leaves one of them.
TEST(HidingTriggerTest, AHiddenPlayerStaysHiddenAfterTheFlagIsClearedOrAnotherVolumeIsLeft) {
  TestWorld w;
  AIfollow& ai = hunter(w);
  test::triggerVolume(w, "Bed", {0, 0, 0}).addComponent<HidingTrigger>().monster = &ai.object();
  test::triggerVolume(w, "Curtain", {1.5f, 0, 0}).addComponent<HidingTrigger>().monster = &ai.object();
  SceneObject& p = player(w);
  w.step();

  test::walkTo(w, p, {0.2f, 0, 0});
  ASSERT_TRUE(ai.playerHiding);
  ai.playerHiding = false;  // a search ended
  w.step(2);
  EXPECT_TRUE(ai.playerHiding);

  test::walkTo(w, p, {0.75f, 0, 0});  // in both
  test::walkTo(w, p, {2.0f, 0, 0});   // out of the bed, still behind the curtain
  EXPECT_TRUE(ai.playerHiding);
  test::walkTo(w, p, {5, 0, 0});
  EXPECT_FALSE(ai.playerHiding);
}

// A wardrobe: its volume, the door control shown while the player is inside, and the
// wardrobe with its two leaves and clips.
struct WardrobeRig {
  TestWorld w;
  AIfollow& ai = hunter(w);
  SceneObject& wardrobe = w.object("Wardrobe");
  Animation& anim = test::playerWith(w, wardrobe, {"gardeOpen", "gardeClosed"}, 0.4f);
  gardeOpenClosed& tags = wardrobe.addComponent<gardeOpenClosed>();
  SceneObject& control = w.object("CloseGardeDoors");
  klickGardeCloseButton& button = control.addComponent<klickGardeCloseButton>();
  SceneObject& inside = test::triggerVolume(w, "Inside", {0, 0, 0});
  gardeTriggerScript& trigger = inside.addComponent<gardeTriggerScript>();
  SceneObject& p = player(w);

  WardrobeRig() {
    wardrobe.setPosition({0, 0, 0.5f});
    tags.doorH = &w.object("DoorH");
    tags.doorV = &w.object("DoorV");
    tags.gardeDoorOpen = &test::soundClip(w, "gardeDoorOpen");
    tags.gardeDoorClosed = &test::soundClip(w, "gardeDoorClosed");
    button.gardeDoors = &wardrobe;
    control.setActive(false);
    trigger.closeGardeDoors = &control;
    trigger.monster = &ai.object();
    trigger.triggerHolder = &wardrobe;
    w.step();
  }
  void stepIn() { test::walkTo(w, p, {0, 0, 0}); }
  void stepOut() { test::walkTo(w, p, {0, 0, -6}); }
};

TEST(WardrobeTest, WalkingInShowsTheControlAndHidesThePlayerAndWalkingOutUndoesIt) {
  WardrobeRig r;
  r.stepIn();
  EXPECT_TRUE(r.control.activeSelf());
  EXPECT_TRUE(r.ai.playerHiding);
  EXPECT_TRUE(r.tags.triggerAktiverad);
  r.ai.playerHiding = false;  // the hunter gave up its search; he is still in there
  r.w.step(2);
  EXPECT_TRUE(r.ai.playerHiding);

  r.stepOut();
  EXPECT_FALSE(r.control.activeSelf());
  EXPECT_FALSE(r.ai.playerHiding);
  EXPECT_FALSE(r.tags.triggerAktiverad);
  EXPECT_FALSE(r.anim.isPlaying()) << "doors left open stay as they are";
}

TEST(WardrobeTest, LeavingWithTheDoorsShutOpensThemBehindThePlayer) {
  WardrobeRig r;
  r.stepIn();
  r.w.tap(0, {100, 100});
  ASSERT_TRUE(r.button.gardeOpen);
  r.w.stepSeconds(1);
  r.stepOut();
  EXPECT_TRUE(r.anim.isPlaying("gardeOpen"));
  EXPECT_FALSE(r.button.gardeOpen);
  EXPECT_EQ(test::soundCount(r.w, "gardeDoorOpen"), 0) << "the walk-out opening is silent";
}

// Each touch that begins works the doors once, wherever it lands; a finger held down
// (the joystick's) does nothing more, and the control does nothing while hidden.
TEST(WardrobeTest, EachTouchThatBeginsWorksTheDoorsOnce) {
  WardrobeRig r;
  r.w.tap(0, {640, 360});  // outside: the control is hidden
  EXPECT_FALSE(r.button.gardeOpen);
  EXPECT_EQ(test::soundCount(r.w, "gardeDoorClosed"), 0);

  r.stepIn();
  r.w.press(0, {200, 200});
  r.w.step(3);  // one finger, three frames
  EXPECT_TRUE(r.button.gardeOpen);
  EXPECT_TRUE(r.anim.isPlaying("gardeClosed"));
  EXPECT_EQ(test::soundCount(r.w, "gardeDoorClosed"), 1);

  r.w.press(1, {900, 500});  // a second finger lands while the first is held
  r.w.step();
  EXPECT_FALSE(r.button.gardeOpen);
  EXPECT_TRUE(r.anim.isPlaying("gardeOpen"));
  EXPECT_EQ(test::soundCount(r.w, "gardeDoorOpen"), 1);

  r.w.release(0);
  r.w.release(1);
  r.w.step();
  r.w.press(0, {10, 10});
  r.w.press(1, {20, 20});
  r.w.step();  // two fingers land together: shut, then open again
  EXPECT_FALSE(r.button.gardeOpen);
  EXPECT_EQ(test::soundCount(r.w, "gardeDoorClosed"), 2);
  EXPECT_EQ(test::soundCount(r.w, "gardeDoorOpen"), 2);
  for (const StartedSound& s : test::started(r.w))
    if (s.clip.rfind("gardeDoor", 0) == 0) EXPECT_EQ(s.position, r.wardrobe.position()) << s.clip;
}

// The leaves take "garderob" when the doors open, and again when they shut with the
// player outside; shutting them from inside tags only the wardrobe.
TEST(WardrobeTest, TheClipsTagTheLeavesAndTheWardrobe) {
  const struct {
    bool inside;
    const char* leavesAfterShutting;
  } cases[] = {{false, "garderob"}, {true, "leaf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inside ? "shut from inside" : "shut from outside");
    WardrobeRig r;
    r.wardrobe.setTag("wardrobe");
    r.anim.play("gardeOpen");
    r.w.step();
    EXPECT_TRUE(r.tags.doorOpen);
    EXPECT_EQ(r.tags.doorH->tag(), "garderob");
    EXPECT_EQ(r.tags.doorV->tag(), "garderob");
    EXPECT_EQ(r.wardrobe.tag(), "wardrobe");

    r.w.stepSeconds(1);
    r.tags.doorH->setTag("leaf");
    r.tags.doorV->setTag("leaf");
    r.tags.triggerAktiverad = c.inside;
    r.anim.play("gardeClosed");
    r.w.step();
    EXPECT_FALSE(r.tags.doorOpen);
    EXPECT_EQ(r.wardrobe.tag(), "garderob");
    EXPECT_EQ(r.tags.doorH->tag(), c.leavesAfterShutting);
    EXPECT_EQ(r.tags.doorV->tag(), c.leavesAfterShutting);
  }
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

// With the hunter itself: it searches the hiding place, gives up after 15 s and
// clears playerHiding; the player who stays inside is hidden again at once, so when
// the hunter catches sight of him there it searches again instead of hunting him.
TEST(HidingWithTheHunterTest, AfterTheSearchEndsThePlayerStillInsideIsSearchedForNotHunted) {
  test::HunterRoom room;
  room.place({0, 0, 0}, 0, {0, 0, -8});  // the hunter looks away from him
  test::triggerVolume(room.w, "Curtain", {0, 1, -8}).addComponent<HidingTrigger>().monster = room.hunter;
  room.w.step();
  room.player->setPosition({0.1f, 0, -8});  // steps in
  room.w.step(3);
  ASSERT_TRUE(room.ai->playerHiding);

  room.ai->seePlayer = true;  // it saw him slip in
  room.w.step();
  ASSERT_EQ(room.w.loggedCount("1"), 1) << room.log();
  ASSERT_TRUE(room.ai->monsterSearch);
  room.w.stepSeconds(15.2);
  EXPECT_FALSE(room.ai->monsterSearch) << "it gave up";
  EXPECT_TRUE(room.ai->playerHiding) << "he is still in there";

  room.ai->seePlayer = true;  // its eye catches him in the hiding place
  room.w.step();
  EXPECT_EQ(room.w.loggedCount("1"), 2) << "a new search\n" << room.log();
  EXPECT_TRUE(room.ai->monsterSearch);
}

}  // namespace
}  // namespace hm
