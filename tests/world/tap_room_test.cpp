// The tap room: one of each door and drawer kind, a locked door, keys, fuses and the
// fuse box, played through by tapping what the camera sees.
#include <gtest/gtest.h>

#include "world/counters.h"
#include "world_kit.h"

namespace hm {
namespace {

using test::TestWorld;

// Each test loads the fixture into a world of its own and drives it only by taps at projected
// screen points. An object's tag serves as the door's state, so the tests read tags before a tap,
// during the movement and after the wait. The first test runs one open and close cycle per table
// row; the second is a single ordered story in which each step relies on what earlier taps
// collected or unlocked.
struct Room {
  TestWorld w;
  Room() {
    EXPECT_TRUE(w.loadFixture("TapRoom")) << w.engine().scenes().lastError();
    w.step();
  }
  SceneObject& at(const std::string& path) {
    SceneObject* o = w.engine().findAny(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Taps the middle of what the path names, as the camera sees it.
  void tapOn(const std::string& path) {
    SceneObject& o = at(path);
    const Collider* c = o.getComponent<Collider>();
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_NE(c, nullptr) << path;
    // Worked out anew for each tap, so the aim follows a leaf or drawer that has moved.
    const Vec3 p = Camera::main(w.engine())->worldToScreenPoint(c->bounds().center());
    test::tapAhead(w, 0, {p.x, p.y});
  }
  int keys() { return at("Keys").getComponent<CountKeys>()->keys; }
};

TEST(TapRoomTest, EveryDoorKindOpensAndClosesByTapping) {
  struct Case {
    const char* path;
    const char* closed;
    const char* open;
    // Seconds until the tag changes after each tap.
    float openWait, closeWait;
  };
  const Case cases[] = {
      {"Drawer/Drawer", "lodaclosed", "Lodaopen", 0.6f, 0.6f},
      {"PedestalDrawer/Drawer", "hurtslodaclosed", "hurtslodaopen", 0.6f, 0.6f},
      {"BigPedestalDrawer/Drawer", "hurtslodabigclosed", "hurtslodabigopen", 0.6f, 0.6f},
      {"DeskDoorH/Leaf", "deskdoorhclosed", "deskdoorhopen", 0.6f, 0.6f},
      {"DeskDoorV/Leaf", "deskdoorvclosed", "deskdoorvopen", 0.6f, 0.6f},
      {"MedicineDoorH/Leaf", "medicindoorhclosed", "medicindoorhopen", 0.6f, 0.6f},
      {"MedicineDoorV/Leaf", "medicindoorvclosed", "medicindoorvopen", 0.6f, 0.6f},
      {"KitchenDoor/Leaf", "kitchendoorclosed", "kitchendooropen", 0.6f, 0.6f},
      {"RoomDoor/Leaf", "doorclosed", "dooropen", 3, 1},
  };
  Room r;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SceneObject& o = r.at(c.path);
    ASSERT_EQ(o.tag(), c.closed);
    r.tapOn(c.path);
    // The tag is cleared while the door moves and set again once the wait is over.
    EXPECT_EQ(o.tag(), "Untagged");
    // The extra 0.1 s steps past the moment of re-tagging: 0.7 s for a drawer, 3.1 s for RoomDoor.
    r.w.stepSeconds(c.openWait + 0.1);
    EXPECT_EQ(o.tag(), c.open);
    r.tapOn(c.path);
    r.w.stepSeconds(c.closeWait + 0.1);
    EXPECT_EQ(o.tag(), c.closed);
  }
  EXPECT_EQ(r.w.loggedCount("scene error"), 0);
}

TEST(TapRoomTest, KeysOpenTheLockedDoorAndEightFusesTheSteelDoor) {
  Room r;
  SceneObject& locked = r.at("LockedDoor/Leaf");
  SceneObject& steel = r.at("SteelDoor/Leaf");
  r.tapOn("LockedDoor/Leaf");
  EXPECT_TRUE(r.at("HUD/DoorLocked").activeSelf());
  EXPECT_EQ(locked.tag(), "doorlocked");
  r.tapOn("DoorKey1");
  r.tapOn("DoorKey2");
  EXPECT_EQ(r.keys(), 2);
  r.tapOn("LockedDoor/Leaf");
  // Opening uses up one key, not all: 2 becomes 1.
  EXPECT_EQ(r.keys(), 1);
  EXPECT_TRUE(r.at("HUD/OneKeyUsed").activeSelf());
  r.w.stepSeconds(3.1);
  EXPECT_EQ(locked.tag(), "dooropen");

  r.tapOn("SteelDoor/Leaf");
  EXPECT_EQ(steel.tag(), "steeldoorlocked");
  // Stops one short of eight, so the box must report missing fuses.
  for (int i = 1; i <= 7; ++i) r.tapOn("Fuse" + std::to_string(i));
  r.tapOn("FuseBox/FuseBox");
  EXPECT_TRUE(r.at("HUD/MissingFuses").activeSelf());
  r.tapOn("Fuse8");
  EXPECT_TRUE(r.at("HUD/AllFuses").activeSelf());
  r.tapOn("FuseBox/FuseBox");
  // Tapping the box, not the door, changes the door's tag from "steeldoorlocked".
  EXPECT_EQ(steel.tag(), "steeldoor");
  EXPECT_TRUE(r.at("FuseBox/FusesInPlace").activeSelf());
  EXPECT_FALSE(r.at("HUD/FuseCount").activeSelf());
  r.w.step();
  r.tapOn("SteelDoor/Leaf");
  EXPECT_EQ(steel.tag(), "Untagged");
  EXPECT_TRUE(steel.getComponent<Animation>()->isPlaying("openSteelDoor"));
  EXPECT_EQ(r.w.loggedCount("scene error"), 0);
}

}  // namespace
}  // namespace hm
