// The one-more-chance panel (declined only: no rewarded advertisements), the reward
// flag that closes it, and the bare health counter.
#include <gtest/gtest.h>

#include "health/health_rig.h"
#include "health/last_chance.h"
#include "health/player_health_ny.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"

namespace hm {
namespace {

using test::TestWorld;

// The hunter rig with a canvas, the panel and its button added. `w` is an alias for the world
// inside `h`, so `h` has to be declared before it and before the objects created through it.
struct PanelRig {
  test::HunterHealthRig h;
  TestWorld& w = h.w;
  SceneObject& canvas = w.object("Canvas");
  SceneObject& panel = w.object("OneMoreChance", &canvas);
  SceneObject& noThanks = w.object("NoThanks", &panel);
  SceneObject& keyPlate = w.object("KeyPlate");
  PressNoThanksButton* button = nullptr;

  PanelRig() {
    canvas.addComponent<Canvas>();
    canvas.addComponent<UiRect>();
    panel.addComponent<UiRect>().sizeDelta = {600, 400};
    auto& rect = noThanks.addComponent<UiRect>();
    rect.sizeDelta = {200, 80};
    rect.anchoredPosition = {0, -100};
    noThanks.addComponent<Image>();
    button = &noThanks.addComponent<PressNoThanksButton>();
    button->player = &h.player;
    button->oneMoreChanceMenu = &panel;
    button->keyPlate = &keyPlate;
    w.step();
  }
  // Asks the laid-out rectangle for its centre, so the touches follow the button if its size or
  // place in the rig changes.
  Vec2 onButton() { return noThanks.getComponent<UiRect>()->screenRect().center(); }
};

TEST(PressNoThanksButtonTest, OnlyATouchThatBeginsOnTheButtonDeclines) {
  PanelRig r;
  // The offset of 400 by 250 is well beyond the button's half size of 100 by 40, so this touch
  // begins outside it.
  const Vec2 on = r.onButton();
  // Elsewhere on the screen, or a finger that slides onto the button: nothing.
  r.w.press(0, {on.x + 400, on.y + 250});
  r.w.step();
  // Finger 0 slides onto the button, rests there for three frames and lifts. Neither the resting
  // nor the release may count, because the touch began elsewhere.
  r.w.move(0, on);
  r.w.step(3);
  r.w.release(0);
  r.w.step();
  EXPECT_FALSE(r.h.h.playerIsDead);
  EXPECT_TRUE(r.panel.activeSelf());
  EXPECT_TRUE(r.keyPlate.activeSelf());

  // A different finger makes a fresh touch that begins on the button, so this one declines: the
  // player is marked dead, and both the panel and the key plate disappear.
  r.w.tap(1, on);
  r.w.step();
  EXPECT_TRUE(r.h.h.playerIsDead);
  EXPECT_FALSE(r.panel.activeSelf());
  EXPECT_FALSE(r.keyPlate.activeSelf());
}

TEST(RewardSysTest, ARaisedRewardClosesThePanelOnceAndNothingRaisesIt) {
  TestWorld w;
  SceneObject& panel = w.object("OneMoreChance");
  SceneObject& holder = w.object("Reward");
  holder.addComponent<RewardSys>().oneMoreChanceMenu = &panel;
  w.stepSeconds(1);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FALSE(RewardSys::rewardOnOff);
  // The flag is static, so it outlives this world and is shared by every RewardSys. The component
  // lowers it after closing the panel, which also keeps it from leaking into later tests.
  RewardSys::rewardOnOff = true;
  w.step();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(RewardSys::rewardOnOff);
  // Five more frames would repeat the log line if the closing ran again, hence the count of
  // exactly one.
  w.step(5);
  EXPECT_EQ(w.loggedCount("You will get one more chance"), 1);
}

TEST(PlayerHealthNyTest, EachHandTakesTenWithoutLimit) {
  test::HunterHealthRig r;
  auto& ny = r.player.addComponent<PlayerHealthNy>();
  // Two hands at 10 each take 15 to 5 and then to -5: this counter has no floor at 0 and starts no
  // death of its own.
  ny.PlayerHealth = 15;
  r.blow();
  r.blow();
  EXPECT_FLOAT_EQ(ny.PlayerHealth, -5);
  // The tag must match in full; "monsterHandDoor" merely begins with the hurting tag and leaves
  // the counter alone.
  r.hand.setTag("monsterHandDoor");
  r.blow();
  EXPECT_FLOAT_EQ(ny.PlayerHealth, -5);
}

}  // namespace
}  // namespace hm
