// The scene checker on the house's doors and drawers: tap-tagged objects that lack
// what their taps need, and clips that outlast their door's wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/scene_check.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::joined;

TEST(WorldSceneChecksTest, DoorsWithEveryClipThatFitsItsWaitPass) {
  SceneCheckResult r = checkScenes(HM_TEST_FIXTURES, {"CheckDoorsGood", "TapRoom"});
  EXPECT_EQ(r.scenesChecked, 2);
  EXPECT_TRUE(r.problems.empty()) << joined(r.problems);
}

TEST(WorldSceneChecksTest, MissingClipsAndPartsAndClipsThatOutlastTheWaitAreEachNamed) {
  const std::vector<std::string> expected = {
      // Clips longer than the wait before the next tag.
      "openCloseLodor on \"Slow Drawer/Drawer\": clip \"LodaNyOpen\" lasts 0.9 s, longer than the 0.6 s after which "
      "the door is tagged \"Lodaopen\"",
      "openCloseSchoolDoors on \"Slow Door/Leaf\": clip \"schoolDoor\" lasts 3.5 s, longer than the 3 s after which "
      "the door is tagged \"dooropen\"",
      "openCloseSchoolDoors on \"Slow Door/Leaf\": clip \"schoolDoorClose\" lasts 1.2 s, longer than the 1 s after "
      "which the door is tagged \"doorclosed\"",
      // Clips a later tag of the cycle needs: the drawer once open, the unlocked door,
      // the steel door once the fuse box re-tags it.
      "\"No Close Clip/Drawer\" is tagged \"lodaclosed\" but its Animation has no clip \"LodaNyClose\" (a tap plays "
      "it once tagged \"Lodaopen\")",
      "\"Locked Door/Leaf\" is tagged \"doorlocked\" but its Animation has no clip \"schoolDoorClose\" (a tap plays "
      "it once tagged \"dooropen\")",
      "\"Steel Door/Leaf\" is tagged \"steeldoorlocked\" but its Animation has no clip \"openSteelDoor\" (a tap plays "
      "it once tagged \"steeldoor\")",
      // A bare tagged object: nothing to hit, nothing to move its tag, nothing to play.
      "\"Bare Cupboard\" is tagged \"kitchendoorclosed\" but has no collider, so no tap reaches it",
      "\"Bare Cupboard\" is tagged \"kitchendoorclosed\" but has no openCloseKitchenDoor to turn its clips into its "
      "next tag",
      "\"Bare Cupboard\" is tagged \"kitchendoorclosed\" but has no Animation for the clip \"KitchenDoorOpen\" a tap "
      "plays",
      "\"Bench Lock\" is tagged \"benchlock\" but its Animation has no clip \"OpenBenchLock\" for a tap to play",
  };
  std::vector<std::string> p = checkScenes(HM_TEST_FIXTURES, {"CheckDoorsBroken"}).problems;
  for (std::string& line : p) line.erase(0, std::string("CheckDoorsBroken: ").size());
  EXPECT_EQ(p, expected) << joined(p);
}

}  // namespace
}  // namespace hm
