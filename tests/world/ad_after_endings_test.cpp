// The interstitial after the stair ending in the shipped house, the advertising SDK
// started by the menu as in a real run: it comes up 2 s after the ending's black,
// over everything the ending left on screen, with the game frozen, and a tap takes
// the player to the menu.
#include <gtest/gtest.h>

#include "platform/ads/ad_overlay.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_module.h"
#include "world/trigger_end_stair.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

TEST(AdAfterEndingsTest, TheStairEndingsInterstitialShowsOverEverythingAndTapsBackToTheMenu) {
  TestWorld w{test::shippedContent()};
  ASSERT_EQ(w.loadListed("Menu"), "");  // starts the advertising SDK
  w.stepSeconds(2);
  ASSERT_EQ(w.loadListed("Scene1"), "");
  w.stepSeconds(5);
  SceneObject& stair = *w.engine().findAny("StairEnd");
  stair.setActive(true);
  w.engine().findAny("Player")->setPosition(stair.position());
  const triggerEndStair& ending = *stair.getComponent<triggerEndStair>();
  for (int i = 0; i < 120 && !ending.triggerInStairActivated; ++i) w.step();
  ASSERT_TRUE(ending.triggerInStairActivated);
  const double fired = w.engine().time().time();

  // 31.5 s of ending, then 2 s of the black screen before the advertisement.
  SceneObject* ad = nullptr;
  while (!ad && w.engine().time().time() - fired < 40) {
    w.step();
    ad = w.engine().find(AdOverlay::kObjectName);
  }
  ASSERT_NE(ad, nullptr) << "no interstitial after the stair ending";
  EXPECT_NEAR(w.engine().time().time() - fired, 33.5, 0.1);
  EXPECT_EQ(w.engine().time().timeScale(), 0);
  EXPECT_TRUE(w.engine().findAny("EndBlack")->activeSelf());  // the ending's black stays under it

  // Drawn last of all canvases, so nothing of the house covers it.
  w.step();
  const std::vector<Canvas*> order = UiModule::of(w.engine()).canvases();
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(&order.back()->object(), ad);
  EXPECT_TRUE(ad->activeInHierarchy());

  w.tap(0, {640, 360});
  w.step(3);
  EXPECT_EQ(w.engine().scenes().activeName(), "Menu");
  EXPECT_EQ(w.engine().findAny(AdOverlay::kObjectName), nullptr);
}

}  // namespace
}  // namespace hm
