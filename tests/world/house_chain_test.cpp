// The house as shipped: in every fuse and teddy layout, the fuse-and-teddy chain can
// be played to the stair ending with taps from where a player can stand, and the
// ending returns to the menu. The player is put next to each thing and turned to
// face it (this test is about the content, not about walking).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include "shell/difficulty_carrier.h"
#include "player/camera_follow.h"
#include "player/fps_controller.h"
#include "health/player_health_own.h"
#include "platform/physics/character_controller.h"
#include "world/counters.h"
#include "world/pick_up_object.h"
#include "world/trigger_end_stair.h"
#include "world_kit.h"
#include "shipped_level.h"

namespace hm {
namespace {

using test::TestWorld;

struct House : test::ShippedLevel {
  explicit House(int layout) {
    EXPECT_EQ(w.loadListed("Scene1"), "");
    auto& carrier = *at("DifficultyCarrier").getComponent<BetweenScenesValues>();
    carrier.difficultyEasy = true;
    carrier.randomPropp = static_cast<float>(layout);
    carrier.randomTeddy = static_cast<float>(layout);
    carrier.randomKey = static_cast<float>((layout - 1) % 3 + 1);
    w.step();
    // The test turns the view itself.
    at("Main Camera").getComponent<CameraFollowExample>()->setEnabled(false);
    w.stepSeconds(4.5);  // the start-up fade
  }
  // Taps an item, first opening the cupboard door in front of it when it is hidden.
  void revealAndTap(SceneObject& item) {
    if (!standFacing(item)) {
      bool opened = false;
      for (const char* tag : {"kitchendoorclosed", "medicindoorhclosed", "medicindoorvclosed", "doorclosed"}) {
        for (SceneObject* leaf : w.engine().findAllWithTag(tag)) {
          if (length(leaf->position() - item.position()) > 0.9f) continue;
          ASSERT_TRUE(standFacing(*leaf)) << "cannot reach " << leaf->path();
          tapAt(*leaf);
          w.stepSeconds(3.2);
          opened = true;
        }
      }
      ASSERT_TRUE(opened) << "nothing to open in front of " << item.path();
      ASSERT_TRUE(standFacing(item)) << "still cannot see " << item.path();
    }
    tapAt(item);
  }
};

class HouseChainTest : public ::testing::TestWithParam<int> {};

TEST_P(HouseChainTest, TheFuseAndTeddyChainReachesTheStairEndingAndTheMenu) {
  House h(GetParam());
  auto& pick = *h.camera().getComponent<PickUpObject>();
  auto& fuses = *h.at("Fuses").getComponent<CountProppar>();

  // Keys first, so that a fuse behind a locked door can be reached.
  for (SceneObject* key : h.w.engine().findAllWithTag("doorkey")) {
    SCOPED_TRACE(key->path());
    ASSERT_NO_FATAL_FAILURE(h.revealAndTap(*key));
  }
  for (const char* door : {"StudyDoor/Leaf", "ChildRoomDoor/Leaf"}) {
    SCOPED_TRACE(door);
    ASSERT_TRUE(h.reachAndTap(door));
    h.w.stepSeconds(3.2);
    EXPECT_EQ(h.at(door).tag(), "dooropen");
  }
  for (SceneObject* fuse : h.w.engine().findAllWithTag("propp")) {
    SCOPED_TRACE(fuse->path());
    const int before = fuses.proppar;
    ASSERT_NO_FATAL_FAILURE(h.revealAndTap(*fuse));
    EXPECT_EQ(fuses.proppar, before + 1);
  }
  ASSERT_EQ(fuses.proppar, 8);
  ASSERT_TRUE(h.reachAndTap("FuseBox/FuseBox"));
  EXPECT_EQ(h.at("SteelDoor/Leaf").tag(), "steeldoor");
  ASSERT_TRUE(h.reachAndTap("SteelDoor/Leaf"));
  h.w.stepSeconds(3);

  const auto teddies = h.w.engine().findAllWithTag("teddy");
  SceneObject* teddy = teddies.empty() ? nullptr : teddies.front();
  ASSERT_NE(teddy, nullptr);
  ASSERT_TRUE(h.standFacing(*teddy));
  h.tapAt(*teddy);
  EXPECT_TRUE(pick.playerHaveTeddy);

  ASSERT_TRUE(h.reachAndTap("Bench/BenchLock"));
  h.w.stepSeconds(1.5);
  EXPECT_TRUE(h.at("Bench/TeddySparkle").activeSelf());
  ASSERT_TRUE(h.reachAndTap("Bench/TeddyPlace"));
  EXPECT_TRUE(pick.teddyInPlace);
  ASSERT_TRUE(h.reachAndTap("Bench/SchoolPhoto"));
  EXPECT_TRUE(pick.playerHaveSchoolPhoto);
  EXPECT_TRUE(h.at("StairEnd").activeSelf());

  // Up the main stairs into the armed trigger.
  h.place({9.0f, 0.02f, 0.6f}, {9.0f, 1.6f, 6.0f});
  h.player().setPosition({9.0f, 1.8f, 2.5f});
  h.w.stepSeconds(1);
  EXPECT_TRUE(h.at("StairEnd").getComponent<triggerEndStair>()->triggerInStairActivated);
  h.w.stepSeconds(29);
  EXPECT_EQ(h.w.engine().scenes().activeName(), "Scene1");  // the ending takes 31.5 s
  h.w.stepSeconds(12);  // the rest of the ending, the black screen (no SDK here: no interstitial)
  EXPECT_EQ(h.w.engine().scenes().activeName(), "Menu");
  EXPECT_EQ(h.w.loggedCount("scene error"), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, HouseChainTest, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "layout" + std::to_string(info.param); });

}  // namespace
}  // namespace hm

namespace hm {
namespace {

// Which of the four fuse layouts is switched on.
int activeFuseLayout(TestWorld& w) {
  for (int k = 1; k <= 4; ++k) {
    SceneObject* o = w.engine().findAny("propparPlace" + std::to_string(k));
    if (o && o->activeSelf()) return k;
  }
  return 0;
}

TEST(HouseRunsTest, TheMenusChoiceReachesTheHouseAndEachRunTakesTheNextLayouts) {
  TestWorld w{test::shippedContent()};
  ASSERT_EQ(w.loadListed("Menu"), "");
  w.step();
  // What the HARD button writes into the menu's carrier.
  auto& carrier = *w.engine().findAny("DifficultyCarrier")->getComponent<BetweenScenesValues>();
  carrier.difficultyHard = true;
  ASSERT_TRUE(w.engine().scenes().loadNow("Scene1"));
  w.step(2);
  const int first = activeFuseLayout(w);
  ASSERT_GE(first, 1);
  // HARD hides potion sets 1 and 2 and leaves set 3.
  EXPECT_FALSE(w.engine().findAny("potion1_1")->activeSelf());
  EXPECT_FALSE(w.engine().findAny("potion1_2")->activeSelf());
  EXPECT_TRUE(w.engine().findAny("potion1_3")->activeSelf());
  for (int run = 1; run <= 4; ++run) {
    ASSERT_TRUE(w.engine().scenes().loadNow("Menu"));
    w.step();
    ASSERT_TRUE(w.engine().scenes().loadNow("Scene1"));
    w.step(2);
    EXPECT_EQ(activeFuseLayout(w), (first - 1 + run) % 4 + 1) << "run " << run;
  }
  EXPECT_EQ(w.loggedCount("scene error"), 0);
}

}  // namespace
}  // namespace hm
