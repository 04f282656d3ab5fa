// The keyboard mover and the two keyboard-driven footstep players.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/asset.h"
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "player/foot_step_script2.h"
#include "player/player_controller.h"
#include "player/player_run_and_footsteps.h"
#include "support/harness.h"
#include "world/world_kit.h"

namespace hm {
namespace {

using test::soundClip;
using test::soundCount;
using test::TestWorld;

// A floor with a tag and a body with a character mover and an audio source.
struct Body {
  TestWorld w;
  SceneObject& floor = w.object("Floor");
  SceneObject& body = w.object("Body");
  CharacterController& mover = body.addComponent<CharacterController>();
  AudioSource& source = body.addComponent<AudioSource>();

  explicit Body(const char* floorTag = "Untagged") {
    floor.setStatic(true);
    floor.setTag(floorTag);
    floor.addComponent<BoxCollider>().size = {200, 1, 200};
    floor.setPosition({0, -0.5f, 0});
    body.setPosition({0, 1, 0});
    mover.height = 1.8f;
    mover.radius = 0.4f;
    source.playOnAwake = false;
  }
  Vec3 flat() const { return {body.position().x, 0, body.position().z}; }
};

TEST(PlayerControllerTest, WalksByTheAxesAlongItsYawAndJumps) {
  struct Case {
    Key key;
    float yaw;
    Vec3 way;
  };
  for (const Case c : {Case{Key::W, 0, {0, 0, 1}}, Case{Key::W, 90, {1, 0, 0}}, Case{Key::A, 0, {-1, 0, 0}}}) {
    SCOPED_TRACE(testing::Message() << keyName(c.key) << " at yaw " << c.yaw);
    Body b;
    b.body.setEulerAngles({0, c.yaw, 0});
    b.body.addComponent<PlayerController>();
    b.w.step(30);
    b.w.holdKey(c.key);
    b.w.step(30);  // the axis is at full by now
    const Vec3 from = b.flat();
    b.w.step(60);
    const Vec3 moved = b.flat() - from;
    EXPECT_NEAR(length(moved), 6, 0.15f);
    EXPECT_GT(dot(normalizedOrZero(moved), c.way), 0.99f);
  }
  Body jump;
  jump.body.addComponent<PlayerController>();
  jump.w.step(30);
  const float y0 = jump.body.position().y;
  jump.w.holdKey(Key::Space);
  jump.w.step(12);
  jump.w.releaseKey(Key::Space);
  EXPECT_GT(jump.body.position().y, y0 + 0.8f);
  jump.w.step(90);
  EXPECT_NEAR(jump.body.position().y, y0, 0.05f) << "back on the floor";
}

TEST(FootStepScript2Test, TheFloorsTagPicksTheSoundAndOneContactPlaysOne) {
  struct Case {
    const char* tag;
    const char* clip;
    float timer;
    int flag;  // 0 grass, 1 wood, 2 concrete, -1 none changed
  };
  const Case cases[] = {
      {"Island", "grass", 0.9f, 0}, {"golv", "wood", 0.8f, 1}, {"havsbotten", "swim", 1.2f, -1},
      {"concrete", "concrete", 0.9f, 2}, {"Untagged", nullptr, 0, -1},
  };
  for (const Case& c : cases) {
    for (Key key : {Key::W, Key::D}) {
      SCOPED_TRACE(testing::Message() << c.tag << " " << keyName(key));
      Body b(c.tag);
      auto& steps = b.body.addComponent<FootStepScript2>();
      steps.FootStepGrass = &soundClip(b.w, "grass");
      steps.FootStepWood = &soundClip(b.w, "wood");
      steps.FootStepConcrete = &soundClip(b.w, "concrete");
      steps.SwimmingSound = &soundClip(b.w, "swim");
      steps.WoodfootGrounded = true;  // as if it had walked on wood before
      b.body.addComponent<PlayerController>();  // touches the floor every physics step
      b.w.step(30);
      EXPECT_EQ(steps.AudioTimer, 0) << "standing still plays nothing";
      b.w.holdKey(key);
      b.w.step(3);
      if (!c.clip) {
        EXPECT_EQ(steps.AudioTimer, 0);
        continue;
      }
      EXPECT_EQ(soundCount(b.w, c.clip), 1);
      EXPECT_NEAR(steps.AudioTimer, c.timer, 3 * test::kFrame);
      if (key == Key::W && c.flag >= 0) {
        const bool flags[] = {steps.IslandfootGrounded, steps.WoodfootGrounded, steps.ConcretefootGrounded};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(flags[i], i == c.flag) << i;
      } else {
        EXPECT_TRUE(steps.WoodfootGrounded) << "sidestepping or swimming leaves the floor flags";
      }
      b.w.step(10);
      EXPECT_EQ(soundCount(b.w, c.clip), 1) << "not again before the timer has run down";
      b.w.holdKey(Key::Space);
      b.w.step();
      EXPECT_EQ(steps.AudioTimer, 0);
      EXPECT_TRUE(b.source.isPaused());
    }
  }
}

TEST(PlayerRunAndFootstepsTest, WalkingStepsEveryFourTenthsAndRunningEveryTwo) {
  struct Case {
    bool run;
    int steps;  // in 2 s: the first at once, then one every 0.4 s (0.2 s), a frame late
  };
  for (const Case c : {Case{false, 5}, Case{true, 10}}) {
    SCOPED_TRACE(c.run ? "running" : "walking");
    Body b;
    b.body.addComponent<PlayerController>();
    auto& steps = b.body.addComponent<PlayerRunAndFootsteps>();
    steps.walkSounds = {&soundClip(b.w, "walk1"), &soundClip(b.w, "walk2")};
    steps.runSounds = {&soundClip(b.w, "run1")};
    b.w.step(20);
    b.body.setPosition({0, 3, 0});  // off the floor: the first step on landing comes at once
    b.w.step(2);
    for (int i = 0; i < 300 && !b.mover.isGrounded(); ++i) b.w.step();
    ASSERT_TRUE(b.mover.isGrounded());
    b.w.holdKey(Key::W);
    if (c.run) b.w.holdKey(Key::LeftShift);
    b.w.stepSeconds(2);
    const int walked = soundCount(b.w, "walk1") + soundCount(b.w, "walk2");
    const int ran = soundCount(b.w, "run1");
    EXPECT_NEAR(c.run ? ran : walked, c.steps, 1);
    EXPECT_EQ(c.run ? walked : ran, 0);
    EXPECT_EQ(steps.isRunning, c.run);
    EXPECT_EQ(steps.isWalking, !c.run);
    b.w.releaseKey(Key::W);
    b.w.step(30);  // the axis eases back to 0
    EXPECT_FALSE(steps.isWalking || steps.isRunning);
    EXPECT_FALSE(b.source.isPlaying());
  }
}

// The text picks a random clip of the list whatever its length: an empty one read
// past its end. An empty list plays nothing now, and leaves alone what the body's
// source plays (the floor's footsteps of another player, say).
TEST(PlayerRunAndFootstepsTest, AnEmptyListPlaysNothing) {
  Body b;
  b.body.addComponent<PlayerController>();
  auto& steps = b.body.addComponent<PlayerRunAndFootsteps>();
  auto longClip = AudioClip::silence(5, 1000);
  longClip->setName("floor");
  b.source.clip = static_cast<AudioClip*>(b.w.engine().assets().adopt(AudioClip::kAssetKind, "test:floor",
                                                                      std::move(longClip)));
  b.w.step(30);
  b.w.holdKey(Key::W);
  b.w.holdKey(Key::RightShift);
  b.w.step();
  b.source.play();
  b.w.stepSeconds(1);
  EXPECT_TRUE(steps.isRunning);
  EXPECT_TRUE(b.source.isPlaying());
  EXPECT_EQ(soundCount(b.w, "floor"), 1);
  EXPECT_TRUE(b.w.problemLines().empty()) << test::joined(b.w.problemLines());
}

}  // namespace
}  // namespace hm
