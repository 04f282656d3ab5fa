// The farmhouse's steps as the automatic player reads them from the shipped level:
// pages while fewer than eight are counted (never the door, which would only refuse),
// then the front door within the exit door's own 2 m reach; a taken page is no longer
// wanted; for the family, the walk into the volume that shows the secret paper.
#include <gtest/gtest.h>

#include "autoplay/farm_player.h"
#include "autoplay/rig.h"
#include "autoplay/route_map.h"
#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "support/harness.h"
#include "world/click_exit_door.h"
#include "world/counters.h"

namespace hm {
namespace {

using namespace autoplay;

struct FarmSteps {
  test::TestWorld w{test::shippedContent()};
  Rig rig;
  RouteMap map;
  FarmParts parts;

  FarmSteps() {
    EXPECT_EQ(w.loadListed("Scen2"), "");
    w.step(2);
    rig = findRig(w.engine());
    EXPECT_TRUE(map.keepOut(w.engine(), *rig.body, {}));
    parts = findFarmParts(w.engine());
  }
  countBookPages& counter() { return *w.engine().findAny("Pages")->getComponent<countBookPages>(); }
  Goal next(FarmPlanner& planner) {
    Goal g;
    EXPECT_TRUE(planner.choose(w.engine(), rig, map, rig.player->position() - Vec3{0, 1, 0}, g));
    return g;
  }
};

TEST(AutoplayFarm, PagesUntilEightThenTheDoorWithinItsReach) {
  FarmSteps f;
  ASSERT_TRUE(f.parts.valid());
  EXPECT_EQ(f.parts.pageObjects.size(), 8u);
  FarmPlanner planner(FarmEnding::Door, f.parts);
  f.counter().bookPages = 7;
  Goal g = f.next(planner);
  EXPECT_EQ(g.kind, GoalKind::Take);
  EXPECT_EQ(g.what, "page");
  EXPECT_TRUE(planner.stillWanted(f.w.engine(), f.rig, g));
  // Taken: it shrinks away under the floor.
  g.target->getComponent<Animation>()->play("PageTaken");
  f.w.stepSeconds(0.5);
  EXPECT_FALSE(planner.stillWanted(f.w.engine(), f.rig, g));

  f.counter().bookPages = 8;
  g = f.next(planner);
  EXPECT_EQ(g.kind, GoalKind::Use);
  EXPECT_EQ(g.target->name(), "FrontDoor");
  EXPECT_FLOAT_EQ(g.reach, ClickExitDoor::kReach);
}

TEST(AutoplayFarm, TheFamilyEndingIsTheWalkIntoTheHiddenRoom) {
  FarmSteps f;
  FarmPlanner planner(FarmEnding::Family, f.parts);
  Goal g = f.next(planner);
  EXPECT_EQ(g.kind, GoalKind::Enter);
  EXPECT_EQ(g.target->name(), "HiddenRoomTrigger");
  EXPECT_TRUE(planner.stillWanted(f.w.engine(), f.rig, g));
  FarmEndings endings(f.parts);
  EXPECT_EQ(endings.observe(), FarmEndings::Stage::Playing);
  f.w.engine().findAny("SecretPaper")->setActive(true);  // what the walk-in does
  EXPECT_FALSE(planner.stillWanted(f.w.engine(), f.rig, g));
  EXPECT_EQ(endings.observe(), FarmEndings::Stage::FamilyFound);
  EXPECT_FALSE(endings.paperTap(f.w.engine()).has_value());  // not before the ending lets it be taken
}

}  // namespace
}  // namespace hm
