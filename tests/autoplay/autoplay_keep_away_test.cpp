// Running from a hunter in the shipped farmhouse, which has no hiding place: the
// way chosen leads away from the hunter, whichever side of him it stands, and the
// room a route keeps is what a hunter coming straight at him would leave.
#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/angles.h"
#include "autoplay/hunter_watch.h"
#include "autoplay/keep_away.h"
#include "autoplay/rig.h"
#include "autoplay/route_map.h"
#include "platform/core/engine.h"
#include "support/harness.h"

namespace hm {
namespace {

using namespace autoplay;

TEST(AutoplayKeepAway, TheRoomARouteKeepsIsTheLeastAlongIt) {
  const Vec3 me{0, 0, 0}, hunter{10, 0, 0};
  struct Case {
    const char* what;
    std::vector<Vec3> corners;
    float room;
  };
  const Case cases[] = {
      {"straight away", {{-4, 0, 0}}, 10},                    // farther all the way: the start is the least
      {"towards it", {{4, 0, 0}}, 10 - 4 - 4 * KeepAway::kHunterPace},
      {"across, then past it", {{0, 0, 6}, {12, 0, 6}}, std::sqrt(40.0f) - 18 * KeepAway::kHunterPace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(KeepAway::roomAlong(me, c.corners, hunter), c.room, 0.2f);
  }
}

TEST(AutoplayKeepAway, InTheCorridorItRunsTheOtherWay) {
  test::TestWorld w{test::shippedContent()};
  ASSERT_EQ(w.loadListed("Scen2"), "");
  w.step(2);
  const Rig rig = findRig(w.engine());
  ASSERT_TRUE(rig.valid());
  RouteMap map;
  ASSERT_TRUE(map.keepOut(w.engine(), *rig.body, {}));
  const Vec3 feet{123.0f, 0.46f, 69.5f};
  for (float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side > 0 ? "hunter east" : "hunter west");
    HunterSight h;
    h.position = feet + Vec3{4.0f * side, 0, 0};
    h.hunting = true;
    KeepAway away;
    const std::optional<Vec3> dir = away.step(w.engine(), map, feet, h);
    ASSERT_TRUE(dir.has_value());
    EXPECT_LT(dot(*dir, normalizedOrZero(flat(h.position - feet))), 0.0f);
  }
}

}  // namespace
}  // namespace hm
