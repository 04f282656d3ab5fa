// The heartbeat: each sighting raises its pitch by 0.3, which then falls by 0.02
// every 3 s until within 0.05 of normal; the source's pitch follows the field.
#include <gtest/gtest.h>

#include "health/heart_beat.h"
#include "health/health_rig.h"
#include "health/player_health_own.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

struct HeartRig {
  TestWorld w;
  SceneObject& holder = w.object("Heart");
  AudioSource& source = w.add<AudioSource>(holder);
  HeartBeat& heart = w.add<HeartBeat>(holder);

  // A player whose house health the heart follows. Without its references the
  // health only holds the value a test writes, as the ghost's drain would.
  PlayerHealthOwn& followPlayer() {
    SceneObject& player = w.object("Player");
    auto& own = player.addComponent<PlayerHealthOwn>();
    own.setEnabled(false);
    heart.player = &player;
    return own;
  }
};

TEST(HeartBeatTest, SightingsRaiseThePitchThatThenFallsEveryThreeSeconds) {
  HeartRig r;
  r.heart.pitch = 1.1f;
  r.w.step();
  EXPECT_FLOAT_EQ(r.source.pitch(), 1.1f) << "the first frame gives the source the field's pitch";
  r.heart.pitch = 1;
  r.source.setPitch(1);
  r.heart.seeGhost();
  r.heart.seeGhost();
  EXPECT_FLOAT_EQ(r.heart.pitch, 1.6f);
  EXPECT_FLOAT_EQ(r.source.pitch(), 1.6f);
  r.w.stepSeconds(2.9);
  EXPECT_FLOAT_EQ(r.heart.pitch, 1.6f);
  r.w.stepSeconds(0.2);
  EXPECT_NEAR(r.heart.pitch, 1.58f, 1e-5);
  EXPECT_NEAR(r.source.pitch(), 1.58f, 1e-5);
  r.w.stepSeconds(3.0);
  EXPECT_NEAR(r.heart.pitch, 1.56f, 1e-5);
}

TEST(HeartBeatTest, SightingsInSeparateFramesStillCalmByOneStepEveryThreeSeconds) {
  HeartRig r;
  r.w.step();
  r.heart.seeGhost();
  r.w.stepSeconds(1);
  r.heart.seeGhost();
  r.w.stepSeconds(1);
  r.heart.seeGhost();
  EXPECT_NEAR(r.heart.pitch, 1.9f, 1e-5);
  r.w.stepSeconds(1.2);  // the first step, 3 s after the first sighting
  EXPECT_NEAR(r.heart.pitch, 1.88f, 1e-5);
  r.w.stepSeconds(6);
  EXPECT_NEAR(r.heart.pitch, 1.84f, 1e-5);
}

TEST(HeartBeatTest, OneSightingSettlesInThirteenSteps) {
  HeartRig r;
  r.w.step();
  r.heart.seeGhost();
  r.w.stepSeconds(12 * 3.02);
  EXPECT_GT(r.heart.pitch, 1.05f);
  r.w.stepSeconds(3.1);
  EXPECT_LE(r.heart.pitch, 1.05f);
  const float settled = r.heart.pitch;
  r.w.stepSeconds(10);
  EXPECT_FLOAT_EQ(r.heart.pitch, settled) << "no step once settled";
}

// A sighting bound to an attack clip's event (a clip played at half speed while the
// player is drained) quickens the heart every 2 s of the attack.
TEST(HeartBeatTest, TheGhostsAttackClipQuickensTheHeart) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("Attack", R"({"objects": [{"name": "Hollowmay", "components": [
      {"type": "Animation", "playAutomatically": false, "clips": [{"name": "Attack", "length": 1, "wrap": "loop",
        "events": [{"time": 0.5, "call": "seeGhost"}]}]},
      {"type": "AudioSource", "loop": true, "spatialBlend": 0},
      {"type": "HeartBeat"}]}]})"));
  SceneObject* ghost = w.engine().find("Hollowmay");
  ASSERT_TRUE(ghost);
  w.step();
  auto* attack = ghost->getComponent<Animation>();
  attack->play("Attack");
  attack->setSpeed("Attack", 0.5f);
  w.stepSeconds(4.2);  // events at 1 s and 3 s
  EXPECT_NEAR(ghost->getComponent<HeartBeat>()->pitch, 1.58f, 1e-4);  // +0.6, and one step down at 4 s
  EXPECT_TRUE(w.problemLines().empty());
}

TEST(HeartBeatTest, ThePitchStaysWithinItsRange) {
  HeartRig r;
  r.heart.pitch = 7;
  r.w.step();
  EXPECT_FLOAT_EQ(r.heart.pitch, HeartBeat::kMaxPitch) << "a scene's pitch is clamped at the start";
  EXPECT_FLOAT_EQ(r.source.pitch(), HeartBeat::kMaxPitch);
  for (int i = 0; i < 20; ++i) r.heart.seeGhost();
  EXPECT_FLOAT_EQ(r.heart.pitch, HeartBeat::kMaxPitch);
  EXPECT_FLOAT_EQ(r.source.pitch(), HeartBeat::kMaxPitch);
  r.w.stepSeconds(3.1);
  EXPECT_NEAR(r.heart.pitch, HeartBeat::kMaxPitch - 0.02f, 1e-5) << "and calms from the top at once";
}

// The heart follows the player's health: each 10 lost is one sighting, so the beat
// speeds up as the health drains, whichever health component the level uses.
TEST(HeartBeatTest, RacesAsTheHousesHealthDrains) {
  HeartRig r;
  PlayerHealthOwn& own = r.followPlayer();
  r.w.step();
  std::vector<float> pitches;
  for (float health : {100.0f, 95.0f, 89.0f, 80.5f, 71.0f, 69.0f}) {
    own.health = health;
    r.w.step();
    pitches.push_back(r.heart.pitch);
  }
  const std::vector<float> expected = {1, 1, 1.3f, 1.3f, 1.6f, 1.9f};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-5) << i;
  EXPECT_NEAR(r.source.pitch(), 1.9f, 1e-5);

  // A potion raises the mark: the next quickening comes 10 below the new health.
  own.health = 100;
  r.w.step();
  own.health = 91;
  r.w.step();
  EXPECT_NEAR(r.heart.pitch, 1.9f, 1e-5);
  own.health = 90;
  r.w.step();
  EXPECT_FLOAT_EQ(r.heart.pitch, HeartBeat::kMaxPitch);
}

// The house binds the ghost's heartbeat to the player's health.
TEST(HeartBeatTest, InTheHouseTheGhostsHeartbeatRacesAsSheDrainsThePlayer) {
  TestWorld w{test::shippedContent()};
  ASSERT_EQ(w.loadListed("Scene1"), "");
  SceneObject* ghost = w.engine().findAny("Hollowmay");
  ASSERT_NE(ghost, nullptr);
  auto* heart = ghost->getComponent<HeartBeat>();
  auto* health = w.engine().findAny("Player")->getComponent<PlayerHealthOwn>();
  ASSERT_TRUE(heart && health);
  ghost->setActive(true);  // she roams from the player's first steps on
  w.step();
  const float calm = heart->pitch;
  health->healthDecayRate = 10;
  for (int i = 0; i < 210; ++i) {  // 3.5 s of her drain
    health->startSequence(health->DecreaseHealth());
    w.step();
  }
  EXPECT_LT(health->health, 70);
  EXPECT_GE(heart->pitch, calm + 0.85f);
  EXPECT_FLOAT_EQ(ghost->getComponent<AudioSource>()->pitch(), heart->pitch);
}

TEST(HeartBeatTest, RacesWithTheHuntersBlowsAndCalmsAfterwards) {
  test::HunterHealthRig r;
  SceneObject& holder = r.w.object("Heart");
  AudioSource& source = holder.addComponent<AudioSource>();
  HeartBeat& heart = holder.addComponent<HeartBeat>();
  heart.player = &r.player;
  r.w.step();
  r.blow();
  EXPECT_NEAR(heart.pitch, 1.6f, 1e-5) << "a blow of 25 is two quickenings";
  r.blow();
  EXPECT_NEAR(heart.pitch, 2.0f, 1e-5);
  EXPECT_NEAR(source.pitch(), 2.0f, 1e-5);
  r.w.stepSeconds(6.1);
  EXPECT_NEAR(heart.pitch, 1.96f, 1e-4);
}

TEST(HeartBeatTest, AHugeFallQuickensOnlyUpToTheTop) {
  HeartRig r;
  PlayerHealthOwn& own = r.followPlayer();
  r.heart.healthPerBeat = 1e-6f;
  r.w.step();
  own.health = -1e30f;
  r.w.step();
  EXPECT_FLOAT_EQ(r.heart.pitch, HeartBeat::kMaxPitch);
}

}  // namespace
}  // namespace hm
