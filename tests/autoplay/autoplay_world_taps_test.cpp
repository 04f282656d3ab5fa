// Taps on the world in the shipped tap room (a fixed camera, no player): a point on
// the screen is found where the tap ray meets the wanted thing first, and tapping
// there works it through the game's own tap components — doors and drawers open, a
// locked door stays locked without a key, and each of eight fuses lying side by side
// is taken on its own.
#include <gtest/gtest.h>

#include <string>
#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/physics/collider.h"
#include "autoplay/fingers.h"
#include "autoplay/world_taps.h"
#include "autoplay/autoplay_support.h"
#include "world/counters.h"
#include "world/open_door.h"
#include "world/pick_up_object.h"

namespace hm {
namespace {

using namespace autoplay;
using test::TestWorld;

struct TapRoom {
  TestWorld w{test::shippedContent()};
  Fingers fingers;

  TapRoom() {
    EXPECT_EQ(w.loadListed("TapRoom"), "");
    w.step(2);  // the tap components turn their masks on their first frame
  }
  SceneObject& at(const char* path) {
    SceneObject* o = w.engine().findAny(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  LayerMask doorMask() { return w.engine().findComponent<OpenDoor>()->layerMask; }
  LayerMask pickUpMask() { return w.engine().findComponent<PickUpObject>()->layerMask; }

  // Taps `target` once where the ray meets it; false when no such point was found.
  bool tap(SceneObject& target, LayerMask mask) {
    TapAim aim = aimAt(w.engine(), target, 3.95f, mask);
    if (!aim.pixel) return false;
    EXPECT_TRUE(tapReaches(w.engine(), *aim.pixel, 3.95f, mask) == &target);
    fingers.beginFrame();
    EXPECT_TRUE(fingers.tap(*aim.pixel));
    frame();
    run(1);  // the finger lifts
    return true;
  }
  void frame() {
    w.engine().setRawInput(fingers.report());
    w.engine().frame(test::kFrame);
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      fingers.beginFrame();
      frame();
    }
  }
};

struct DoorCase {
  const char* name;
  const char* leaf;
  const char* closed;
  const char* busyThenOpen;
  double wait;
};

void PrintTo(const DoorCase& c, std::ostream* os) {
  *os << c.leaf << " " << c.closed << " to " << c.busyThenOpen << " in " << c.wait << " s";
}

class AutoplayDoorTap : public ::testing::TestWithParam<DoorCase> {};

TEST_P(AutoplayDoorTap, OpensThroughTheTapComponent) {
  TapRoom room;
  const DoorCase& c = GetParam();
  SceneObject& leaf = room.at(c.leaf);
  ASSERT_EQ(leaf.tag(), c.closed);
  ASSERT_TRUE(room.tap(leaf, room.doorMask())) << c.leaf;
  EXPECT_EQ(leaf.tag(), "Untagged");
  room.run(static_cast<int>(c.wait * 60) + 10);
  EXPECT_EQ(leaf.tag(), c.busyThenOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Doors, AutoplayDoorTap,
    ::testing::Values(DoorCase{"roomDoor", "RoomDoor/Leaf", "doorclosed", "dooropen", 3.0},
                      DoorCase{"drawer", "Drawer/Drawer", "lodaclosed", "Lodaopen", 0.6},
                      DoorCase{"kitchenDoor", "KitchenDoor/Leaf", "kitchendoorclosed", "kitchendooropen", 0.6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoplayWorldTaps, ALockedDoorStaysLockedWithoutAKey) {
  TapRoom room;
  SceneObject& leaf = room.at("LockedDoor/Leaf");
  ASSERT_TRUE(room.tap(leaf, room.doorMask()));
  EXPECT_TRUE(room.at("HUD/DoorLocked").activeSelf());
  room.run(30);
  EXPECT_EQ(leaf.tag(), "doorlocked");
}

TEST(AutoplayWorldTaps, TakesEachFuseOfARowOnItsOwn) {
  TapRoom room;
  const CountProppar* counter = room.w.engine().findComponent<CountProppar>();
  ASSERT_NE(counter, nullptr);
  const char* fuses[] = {"Fuse4", "Fuse1", "Fuse8", "Fuse5", "Fuse2", "Fuse7", "Fuse3", "Fuse6"};
  int taken = 0;
  for (const char* name : fuses) {
    SceneObject* fuse = room.w.engine().find(name);
    ASSERT_NE(fuse, nullptr) << name;
    ASSERT_TRUE(room.tap(*fuse, room.pickUpMask())) << name;
    ++taken;
    EXPECT_EQ(room.w.engine().find(name), nullptr) << name;
    EXPECT_EQ(counter->proppar, taken) << name;
  }
}

TEST(AutoplayWorldTaps, SaysWhatIsInTheWay) {
  TapRoom room;
  // A key hidden in the closed drawer: every ray towards it meets the drawer first.
  SceneObject& drawer = room.at("Drawer/Drawer");
  SceneObject& key = room.at("DoorKey2");
  key.setPosition(drawer.getComponent<Collider>()->bounds().center());
  room.run(2);
  TapAim aim = aimAt(room.w.engine(), key, 3.95f, room.pickUpMask());
  EXPECT_FALSE(aim.pixel);
  EXPECT_TRUE(aim.inView);
  EXPECT_EQ(aim.blocker, &drawer);
}

}  // namespace
}  // namespace hm
