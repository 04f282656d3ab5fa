// The farmhouse as shipped: its two endings played with taps from where a player can
// stand. Eight pages open the front door (seven do not), and its ending reaches the
// menu 27 s after the tap (the end text a second after it, then 26 s); walking into
// the hidden room stands the player before the family, and the paper's tap reaches the
// menu 22.5 s later. The baby and the ghost are taken out first: this is about the
// endings, not about the hunt.
#include <gtest/gtest.h>

#include <string>

#include "farmhouse_level.h"
#include "menus/look_at_hollowmay_family.h"
#include "platform/render/mesh_renderer.h"

namespace hm {
namespace {

using test::Farmhouse;

TEST(FarmhouseEndingsTest, EightPagesOpenTheFrontDoorAndItsEndingReachesTheMenu) {
  Farmhouse f;
  for (int i = 1; i <= 8; ++i) {
    const std::string page = "Page" + std::to_string(i);
    SCOPED_TRACE(page);
    ASSERT_TRUE(f.reachAndTap(page));
    EXPECT_EQ(f.pages(), i);
    f.w.stepSeconds(0.6);
    f.tapAt(f.at(page));  // a taken page is gone: a second tap counts nothing
    EXPECT_EQ(f.pages(), i);
    if (i == 7) {
      ASSERT_TRUE(f.reachAndTap("FrontDoor"));
      EXPECT_TRUE(f.at("NotExitYet").activeSelf());
      EXPECT_FALSE(f.at("HUD/BlackScreen").activeSelf());
      f.w.stepSeconds(3.5);
    }
  }
  EXPECT_TRUE(f.at("HeadToExitDoor").activeSelf());

  ASSERT_TRUE(f.reachAndTap("FrontDoor"));
  EXPECT_TRUE(f.at("HUD/BlackScreen").activeSelf());
  f.w.stepSeconds(16);
  EXPECT_TRUE(f.at("EndCamera").activeSelf());
  EXPECT_TRUE(f.at("EndBaby").activeSelf());
  f.w.stepSeconds(10.5);
  EXPECT_TRUE(f.at("TheEnd").activeSelf());
  EXPECT_EQ(f.scene(), "Scen2");
  EXPECT_NEAR(f.secondsUntilSceneChanges(5), 0.5, 0.1);  // 27 s after the winning tap
  EXPECT_EQ(f.scene(), "Menu");
  EXPECT_EQ(f.w.loggedCount("scene error"), 0);
}

TEST(FarmhouseEndingsTest, TheHiddenRoomStandsThePlayerBeforeTheFamilyAndThePaperEndsTheRun) {
  Farmhouse f;
  EXPECT_FALSE(f.at("SecretPaper").activeSelf());
  f.place({134.2f, 0.46f, 72.2f}, {136.0f, 1.5f, 78.0f});  // past the bookcase, into the room
  f.w.stepSeconds(0.5);
  ASSERT_TRUE(f.at("SecretPaper").activeSelf());
  f.w.stepSeconds(4);
  EXPECT_NEAR(f.player().position().x, 133.7577f, 0.05f);
  EXPECT_NEAR(f.player().position().z, 80.60207f, 0.05f);
  EXPECT_TRUE(f.at("Family").activeSelf());
  EXPECT_TRUE(f.at("TouchText").activeSelf());
  EXPECT_EQ(f.at("SecretPaper").tag(), "secretPaperClick");

  f.tapAt(f.at("SecretPaper"));  // the paper lies in his lowered view, within reach
  EXPECT_FALSE(f.at("TouchText").activeSelf());
  f.w.stepSeconds(6);
  const auto* blood = f.at("EndScreenEffectBlood").getComponent<MeshRenderer>();
  EXPECT_GT(blood->color.a, 0.5f);  // the blood has come over the screen
  f.w.stepSeconds(4);
  EXPECT_TRUE(f.at("Congratulations").activeSelf());
  f.w.stepSeconds(7.5);
  EXPECT_FALSE(f.at("Congratulations").activeSelf());
  EXPECT_TRUE(f.at("TheEnd").activeSelf());
  EXPECT_EQ(f.scene(), "Scen2");
  EXPECT_NEAR(f.secondsUntilSceneChanges(8), 5.0, 0.1);  // 22.5 s after the tap
  EXPECT_EQ(f.scene(), "Menu");
  EXPECT_EQ(f.w.loggedCount("scene error"), 0);
}

}  // namespace
}  // namespace hm
