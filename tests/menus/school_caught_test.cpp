// Caught in the school: the shipped level with the player put down in the classroom
// before the hunter, his thumb on the look pad turning him to face it. Its eye sees
// him; he backs away on the movement stick, it closes in faster and its claw strikes
// until the fourth blow kills. From the frame that sees his
// health at 0 the death sequence takes 2 + 2.9 + 1 / fadeBlackSpeed + 3 s of scaled
// time to switch the lose screen on; its plates answer taps 3.5 s later, MAIN MENU
// goes back through the black screen to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/ai_follow.h"
#include "health/player_health.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

constexpr Vec2 kStick{166.67f, 166.67f};  // the movement joystick's middle at 1280 x 720

struct CaughtInTheSchool : ::testing::Test {
  TestWorld w{test::shippedContent(1280, 720)};
  SceneObject* player = nullptr;
  PlayerHealth* health = nullptr;
  SceneObject* hunter = nullptr;

  void SetUp() override {
    ASSERT_EQ(w.loadListed("Scen1"), "");
    player = w.engine().find("Player");
    hunter = w.engine().find("Hunter");
    ASSERT_TRUE(player && hunter);
    health = player->getComponent<PlayerHealth>();
    ASSERT_NE(health, nullptr);
  }
  double now() { return w.engine().time().time(); }
  // Steps until `done` or `limit` scaled seconds have gone; the time it took.
  template <class F>
  double until(F done, double limit) {
    const double start = now();
    while (!done() && now() - start < limit) w.step();
    return now() - start;
  }
  Vec2 onScreen(const char* plate) {
    const Camera* camera = w.engine().findAny("LoseCamera")->getComponent<Camera>();
    const Vec3 p = camera->worldToScreenPoint(w.engine().findAny(plate)->position());
    return {p.x, p.y};
  }
};

TEST_F(CaughtInTheSchool, TheHunterKillsHimAndTheLoseScreenLeadsBackToTheMenu) {
  // In the classroom, a few metres in front of the hunter where it starts.
  w.step(5);
  const Vec3 at = hunter->position() + Vec3{3.5f, 1.0f, -1.5f};
  player->setPosition(at);
  w.step(2);
  // Swipes on the look pad until he faces it.
  for (int i = 0; i < 240 && !hunter->getComponent<AIfollow>()->seePlayer; ++i) {
    w.press(1, {1000, 360});
    w.step();
    w.move(1, {990, 360});
    w.step();
    w.release(1);
    w.step();
  }
  ASSERT_TRUE(hunter->getComponent<AIfollow>()->seePlayer) << "the hunter never saw him";

  // He backs away, slower than it follows: each time it closes in it strikes.
  w.press(0, kStick);
  w.step();
  w.move(0, kStick + Vec2{0, -60});
  const double toDeath = until([&] { return health->deadPlayer; }, 60);
  ASSERT_TRUE(health->deadPlayer) << "not killed within a minute; health " << health->health;
  EXPECT_LT(toDeath, 60);
  const double diedAt = now() - 1.0 / 60;  // the frame before saw his health at 0
  w.release(0);
  SceneObject* lose = w.engine().findAny("LoseScreen");
  ASSERT_NE(lose, nullptr);
  EXPECT_FALSE(lose->activeSelf());
  EXPECT_EQ(player->tag(), "Untagged");

  const double expected = 2 + 2.9 + 1 / health->fadeBlackSpeed + 3;
  until([&] { return lose->activeSelf(); }, 20);
  EXPECT_NEAR(now() - diedAt, expected, 0.05);
  ASSERT_TRUE(lose->activeSelf());

  // The plates: no answer before 3.5 s, then MAIN MENU.
  Collider* menuPlate = w.engine().findAny("BtnMainMenu")->getComponent<Collider>();
  ASSERT_NE(menuPlate, nullptr);
  w.step();  // the lose screen's first frame hides its plates and starts its clock
  const double shownAt = now();
  EXPECT_FALSE(menuPlate->enabled());
  w.tap(0, onScreen("BtnMainMenu"));
  w.step(2);
  EXPECT_EQ(w.requestedScenes(), std::vector<std::string>{}) << "a plate answered before it showed";
  until([&] { return menuPlate->enabled(); }, 10);
  EXPECT_NEAR(now() - shownAt, 3.5, 0.04);

  w.tap(0, onScreen("BtnMainMenu"));
  until([&] { return !w.requestedScenes().empty(); }, 10);
  ASSERT_FALSE(w.requestedScenes().empty());
  EXPECT_EQ(w.requestedScenes().back(), "Menu");
}

}  // namespace
}  // namespace hm
