// The shipped play rig (player, HUD and run flow prefabs) in the GhostRoom scene:
// it loads clean in portrait and landscape with its controls on screen, and a finger
// on the controls reaches the game: the movement stick walks the player, the look
// area turns him, the dialog buttons pause and resume, and a death runs through the
// black screen and the game-over panel to the menu.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "health/player_health_own.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/core/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"
#include "support/harness.h"
#include "world/counters.h"

namespace hm {
namespace {

using test::TestWorld;

struct Room {
  TestWorld w;
  SceneObject* player = nullptr;
  SceneObject* ghost = nullptr;

  explicit Room(int width = 1080, int height = 1920) : w(test::shippedContent(width, height)) {
    EXPECT_EQ(w.loadListed("GhostRoom"), "");
    player = w.engine().findAny("Player");
    ghost = w.engine().findAny("Hollowmay");
  }

  // The ghost out of play, for the tests that only drive the controls.
  void withoutGhost() {
    ghost->setActive(false);
    w.step();
  }

  std::vector<std::string> problems() { return w.problemLines(); }
  bool shown(const char* name) {
    SceneObject* o = w.engine().findAny(name);
    EXPECT_NE(o, nullptr) << name;
    return o && o->activeInHierarchy();
  }
  Rect rectOf(const char* name) {
    SceneObject* o = w.engine().findAny(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->getComponent<UiRect>()->screenRect() : Rect{};
  }
  void tap(const char* name) {
    ASSERT_TRUE(shown(name)) << name;
    const Vec2 at = rectOf(name).center();
    w.press(0, at);
    w.step();
    w.release(0);
    w.step();
  }
  // A finger put down at `from` and moved by `by` in `frames` equal steps, held a
  // further `hold` frames, then lifted.
  void drag(Vec2 from, Vec2 by, int frames, int hold = 0) {
    w.press(0, from);
    w.step();
    for (int i = 1; i <= frames; ++i) {
      w.move(0, from + by * (static_cast<float>(i) / static_cast<float>(frames)));
      w.step();
    }
    w.step(hold);
    w.release(0);
    w.step();
  }
  float timeScale() { return w.engine().time().timeScale(); }
};

TEST(PlayRigTest, LoadsCleanWithTheControlsOnScreenInPortraitAndLandscape) {
  const struct {
    int width, height;
  } screens[] = {{1080, 1920}, {1920, 1080}, {1280, 720}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    Room room(s.width, s.height);
    room.w.step(120);
    EXPECT_EQ(room.problems(), std::vector<std::string>{});
    const Rect screenArea{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    for (const char* name : {"MoveStick", "MoveReach", "OptionButton", "HealthSlider", "KeyCount"}) {
      const Rect r = room.rectOf(name);
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.max().x <= screenArea.width && r.max().y <= screenArea.height)
          << name << " leaves the screen";
    }
    // The controls do not overlap: the stick lies in the left half, the pause button
    // above the look area's thumb rest.
    EXPECT_LT(room.rectOf("MoveReach").max().x, s.width / 2.0f);
    EXPECT_GT(room.rectOf("OptionButton").y, room.rectOf("LookHint").max().y);
  }
}

TEST(PlayRigTest, TheMovementStickWalksThePlayerAndTheLookAreaTurnsHim) {
  Room room;
  room.withoutGhost();
  room.w.step(30);  // settle on the floor
  const Vec3 start = room.player->position();
  const Vec2 stick = room.rectOf("MoveStick").center();
  const float reach = room.rectOf("MoveStick").width;  // full deflection one stick width out

  room.drag(stick, {0, reach}, 5, 60);  // full forward for a second
  const Vec3 walked = room.player->position() - start;
  EXPECT_GT(walked.z, 2.0f);  // forward speed 3
  EXPECT_NEAR(walked.x, 0.0f, 0.05f);

  const float yaw = room.player->eulerAngles().y;
  const Rect look = room.rectOf("LookStick");
  room.drag({look.x + look.width * 0.3f, look.y + look.height * 0.4f}, {200, 0}, 10);
  const float turned = std::remainder(room.player->eulerAngles().y - yaw, 360.0f);
  EXPECT_GT(turned, 30.0f);  // a drag to the right turns right

  // Dragging up tilts the head up (a negative pitch).
  SceneObject* head = room.w.engine().findAny("Head");
  room.drag({look.x + look.width * 0.3f, look.y + look.height * 0.3f}, {0, 150}, 10);
  EXPECT_LT(std::remainder(head->localEulerAngles().x, 360.0f), -10.0f);
}

TEST(PlayRigTest, ATapOnTheWorldReachesTheCameraTapComponentsPastThePlayersOwnBody) {
  Room room;
  room.withoutGhost();
  room.w.step(30);
  // A metre and a half in front of the fuse box on the west wall.
  room.player->setPosition({-18.2f, room.player->position().y, -6});
  room.player->setEulerAngles({0, 270, 0});
  PhysicsWorld::of(room.w.engine()).syncTransforms();
  room.w.step();
  const Vec2 ahead{400, 960};  // left of the look area, above the stick

  room.w.tap(0, ahead);
  room.w.step();
  EXPECT_TRUE(room.shown("MissingFuses"));

  room.w.engine().findAny("Fuses")->getComponent<CountProppar>()->proppar = 8;
  room.w.tap(0, ahead);
  room.w.step();
  EXPECT_TRUE(room.shown("LockUnlocked"));
  EXPECT_TRUE(room.shown("FusesInPlace"));
  EXPECT_TRUE(room.w.engine().findAny("Leaf")->compareTag("steeldoor"));
  EXPECT_EQ(room.problems(), std::vector<std::string>{});
}

TEST(PlayRigTest, DialogButtonsPauseAndResumeAndLeaveThroughTheBlackScreen) {
  Room room;
  room.withoutGhost();

  room.tap("OptionButton");
  EXPECT_TRUE(room.shown("OptionMenu"));
  EXPECT_FALSE(room.shown("MoveStick"));
  EXPECT_FALSE(room.shown("OptionButton"));
  EXPECT_EQ(room.timeScale(), 0.0f);

  room.tap("MapButton");
  EXPECT_TRUE(room.shown("MapView"));
  EXPECT_FALSE(room.shown("OptionMenu"));
  EXPECT_EQ(room.timeScale(), 0.0f);
  room.tap("CloseMapButton");
  EXPECT_FALSE(room.shown("MapView"));
  EXPECT_TRUE(room.shown("MoveStick"));
  EXPECT_TRUE(room.shown("OptionButton"));
  EXPECT_EQ(room.timeScale(), 1.0f);

  room.tap("OptionButton");
  room.tap("ResumeButton");
  EXPECT_FALSE(room.shown("OptionMenu"));
  EXPECT_TRUE(room.shown("MoveStick"));
  EXPECT_EQ(room.timeScale(), 1.0f);

  // The back key: time and sound stop until STAY.
  room.w.holdKey(Key::Escape);
  room.w.step();
  room.w.releaseKey(Key::Escape);
  EXPECT_TRUE(room.shown("QuitGameMenu"));
  EXPECT_FALSE(room.shown("LookStick"));
  EXPECT_TRUE(room.w.engine().audio().paused);
  room.tap("QuitStayButton");
  EXPECT_FALSE(room.shown("QuitGameMenu"));
  for (const char* name : {"LookStick", "MoveStick", "OptionButton"}) EXPECT_TRUE(room.shown(name)) << name;
  EXPECT_FALSE(room.w.engine().audio().paused);
  EXPECT_EQ(room.timeScale(), 1.0f);

  // Leaving: NO goes back to the panel, YES stores the look speed and goes to the
  // menu through the black screen.
  room.tap("OptionButton");
  room.tap("LeaveButton");
  EXPECT_TRUE(room.shown("AreYouSure"));
  room.tap("LeaveNoButton");
  EXPECT_TRUE(room.shown("OptionMenu"));
  EXPECT_FALSE(room.shown("AreYouSure"));
  room.tap("LeaveButton");
  room.tap("LeaveYesButton");
  EXPECT_TRUE(room.shown("BlackScreen"));
  EXPECT_EQ(room.timeScale(), 1.0f);
  EXPECT_EQ(room.w.prefs().getInt("SensSlideData"), 150);
  room.w.stepSeconds(2.2);
  EXPECT_EQ(room.w.requestedScenes(), std::vector<std::string>{"Menu"});
  EXPECT_EQ(room.problems(), std::vector<std::string>{});
}

TEST(PlayRigTest, DeathByTheGhostRunsToTheBlackScreenTheGameOverPanelAndTheMenu) {
  Room room;
  room.w.step(10);
  // She stands in plain view three metres ahead: seen, she drains.
  room.player->setEulerAngles({0, 0, 0});
  room.ghost->setPosition(room.player->position() + Vec3{0, 0.1f, 3});
  PhysicsWorld::of(room.w.engine()).syncTransforms();
  auto* health = room.player->getComponent<PlayerHealthOwn>();

  int frames = 0;
  while (!health->dead && frames < 60 * 30) {
    room.w.step();
    ++frames;
  }
  ASSERT_TRUE(health->dead) << "health " << health->health;
  EXPECT_EQ(health->health, 0.0f);
  for (const char* name : {"MoveStick", "LookStick", "OptionButton"}) EXPECT_FALSE(room.shown(name)) << name;
  EXPECT_GT(room.w.engine().findAny("BloodScreen")->getComponent<Image>()->color.a, 0.9f);

  room.w.stepSeconds(0.5 + 1.8 + 5.5 + 0.1);
  EXPECT_TRUE(room.shown("BlackScreen"));
  EXPECT_TRUE(room.shown("GameOver"));
  EXPECT_TRUE(room.shown("HollowmayOverPlayer"));
  EXPECT_TRUE(room.w.requestedScenes().empty());
  room.w.stepSeconds(7 + 2.2);
  EXPECT_EQ(room.w.requestedScenes(), std::vector<std::string>{"Menu"});
  EXPECT_EQ(room.problems(), std::vector<std::string>{});
}

}  // namespace
}  // namespace hm
