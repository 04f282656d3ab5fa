// The waypoint hunter in the HunterRoom fixture: patrol between the waypoints, the
// hunt and its end, the attack, the hiding search, the ghost switch and the doors.
#include <gtest/gtest.h>

#include "enemies/ai_follow.h"
#include "platform/scene/scene_check.h"
#include "support/hunter_room.h"

namespace hm {
namespace {

using test::HunterRoom;

TEST(HunterRoomTest, TheFixturePassesTheSceneChecker) {
  SceneCheckResult r = checkScenes(HM_TEST_FIXTURES, {"HunterRoom"});
  EXPECT_TRUE(r.problems.empty()) << (r.problems.empty() ? "" : r.problems.front());
  HunterRoom room;
  room.w.stepSeconds(1);
  EXPECT_TRUE(room.w.problemLines().empty()) << room.log();
}

}  // namespace
}  // namespace hm
