// The hunter levels' health: blows and the death sequence with its timing, the blood
// level's drain and refill, the face-the-ghost turn and its freeze.
#include <gtest/gtest.h>

#include "health/health_rig.h"

namespace hm {
namespace {

using test::HunterHealthRig;

struct Shooter : Component {};

TEST(PlayerHealthBlowTest, EachBlowTakesItsShareAndTheFourthOfTwentyFiveKills) {
  HunterHealthRig r;
  EXPECT_TRUE(r.h.healthFull);
  r.blow();
  EXPECT_FLOAT_EQ(r.h.health, 75);
  EXPECT_FALSE(r.h.healthFull) << "a blow ends full health";
  EXPECT_EQ(test::soundCount(r.w, "hit"), 1);
  EXPECT_EQ(test::started(r.w).back().kind, StartedSound::Kind::AtPoint);
  EXPECT_EQ(test::started(r.w).back().position, r.player.position());
  r.blow();
  r.blow();
  EXPECT_FLOAT_EQ(r.h.health, 25);
  EXPECT_FALSE(r.h.deadPlayer);
  r.blow();
  EXPECT_TRUE(r.h.deadPlayer);
  EXPECT_EQ(r.h.health, 0);
}

TEST(PlayerHealthBlowTest, TheBleedFlagsDropAFifthOfASecondAfterEachBlow) {
  HunterHealthRig r;
  r.h.playerBleed = r.h.playerRiven = false;
  r.h.HealthDecrease();
  EXPECT_TRUE(r.h.playerBleed && r.h.playerRiven);
  r.w.stepSeconds(0.15);
  EXPECT_TRUE(r.h.playerBleed);
  r.w.stepSeconds(0.1);
  EXPECT_FALSE(r.h.playerBleed || r.h.playerRiven);

  // The turret starts the same routine as a sequence of its own.
  SceneObject& turret = r.w.object("Turret");
  Shooter& s = turret.addComponent<Shooter>();
  r.h.playerBleed = true;
  s.startSequence(r.h.HealthIncrease());
  r.w.stepSeconds(0.25);
  EXPECT_FALSE(r.h.playerBleed);
}

TEST(PlayerHealthBlowTest, OtherCollidersDoNotHurt) {
  HunterHealthRig r;
  r.hand.setTag("monsterHandDoor");
  r.blow();
  r.hand.setTag("Enemy");
  r.blow();
  EXPECT_FLOAT_EQ(r.h.health, 100);
  EXPECT_EQ(test::soundCount(r.w, "hit"), 0);
}

// The whole sequence from the last blow to the game-over controller, for several
// pause rates: 2 s, the slowed 2.9 s, 1 / fadeBlackSpeed s, 3 s, all scaled time.
TEST(PlayerHealthDeathTest, FromTheLastBlowToGameOverTakesTheFourSteps) {
  struct Case {
    float fadeBlackSpeed;
    double pause;  // scaled seconds
  };
  for (const Case c : {Case{0.5f, 2}, Case{2, 0.5}, Case{1, 1}, Case{0, 0}, Case{-3, 0}}) {
    SCOPED_TRACE(c.fadeBlackSpeed);
    HunterHealthRig r;
    r.h.fadeBlackSpeed = c.fadeBlackSpeed;
    r.h.health = 10;
    r.h.HealthDecrease();
    const double hitAt = r.w.engine().time().time();
    auto since = [&] { return r.w.engine().time().time() - hitAt; };
    r.w.step();  // the frame that sees health at 0
    ASSERT_TRUE(r.h.deadPlayer);

    // Collapsed: no moving, no looking, no controls, no longer the "Player".
    EXPECT_EQ(r.h.health, 0);
    EXPECT_TRUE(r.body->isPlaying("PlayerDie"));
    EXPECT_FLOAT_EQ(r.body->state("PlayerDie")->speed(), 0.8f);
    EXPECT_EQ(r.mover->forwardSpeed + r.mover->backwardSpeed + r.mover->sidestepSpeed, 0);
    EXPECT_FALSE(r.look->enabled());
    for (SceneObject* o : {&r.joystick, &r.ring, &r.swipe, &r.option}) EXPECT_FALSE(o->activeSelf()) << o->name();
    EXPECT_EQ(r.player.tag(), "Untagged");
    EXPECT_FALSE(r.h.playerIsDead);

    while (r.w.engine().time().timeScale() == 1 && since() < 5) r.w.step();
    EXPECT_NEAR(since(), 2, 0.03);
    EXPECT_FLOAT_EQ(r.w.engine().time().timeScale(), 0.7f);
    EXPECT_FALSE(r.hollowmay.activeSelf());
    EXPECT_TRUE(r.onFace.activeSelf());
    EXPECT_TRUE(r.h.playerIsDead);

    while (r.w.engine().time().timeScale() != 1 && since() < 20) r.w.step();
    EXPECT_NEAR(since(), 4.9 + c.pause, 0.04);
    EXPECT_FALSE(r.controller.activeSelf());

    while (!r.controller.activeSelf() && since() < 20) r.w.step();
    EXPECT_NEAR(since(), 7.9 + c.pause, 0.05);
    EXPECT_EQ(r.w.engine().time().timeScale(), 1);
  }
}

TEST(PlayerHealthDeathTest, FootstepsOnTheHeadStopAndTheCollapseGoesOn) {
  HunterHealthRig r(/*stepsOnHead=*/true);
  r.h.health = 25;
  r.blow();
  r.w.step();
  ASSERT_TRUE(r.h.deadPlayer);
  EXPECT_EQ(r.mover->forwardSpeed + r.mover->backwardSpeed + r.mover->sidestepSpeed, 0);
  EXPECT_FALSE(r.look->enabled());
  EXPECT_EQ(r.player.tag(), "Untagged");
  for (const std::string& line : r.w.problemLines()) EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
  r.w.stepSeconds(15);
  EXPECT_TRUE(r.controller.activeSelf());
}

TEST(PlayerHealthDeathTest, TheSequenceRunsOnceHoweverMuchMoreHurts) {
  HunterHealthRig r;
  r.h.fadeBlackSpeed = 4;
  r.h.health = 25;
  r.blow();
  ASSERT_TRUE(r.h.deadPlayer);
  r.hollowmay.setActive(true);
  r.blow();  // the player is no longer tagged, but his own trigger still feels a hand
  r.h.HealthDecreaseBlood();
  r.w.stepSeconds(2.1);
  EXPECT_FALSE(r.hollowmay.activeSelf());
  r.hollowmay.setActive(true);
  r.w.stepSeconds(10);
  EXPECT_TRUE(r.controller.activeSelf());
  EXPECT_TRUE(r.hollowmay.activeSelf()) << "a second sequence would have hidden her again";
  EXPECT_EQ(r.w.engine().time().timeScale(), 1);
}

TEST(PlayerHealthBloodTest, AtFullHealthTheBloodLevelStaysPinned) {
  HunterHealthRig r;
  r.h.Tempohealth = 40;
  r.h.HealthIncreaseBlood();
  EXPECT_FLOAT_EQ(r.h.Tempohealth, 40) << "no refill while full";
  r.w.step();
  EXPECT_FLOAT_EQ(r.h.Tempohealth, 100) << "pinned by the per-frame step";
  r.h.health = 130;  // written from outside
  r.w.step();
  EXPECT_FLOAT_EQ(r.h.health, 100);
}

TEST(PlayerHealthBloodTest, DrainLowersBothThenRefillRaisesOnlyTheBloodUpToAHundred) {
  HunterHealthRig r;
  r.h.healthDecayRateBlood = 20;
  const float volumeBefore = r.scareVolume();
  for (int i = 0; i < 60; ++i) {  // a second of looking at the second ghost
    r.h.HealthDecreaseBlood();
    r.w.step();
  }
  EXPECT_FALSE(r.h.healthFull);
  EXPECT_NEAR(r.h.health, 80, 0.4f);
  EXPECT_NEAR(r.h.Tempohealth, 80, 0.4f);
  EXPECT_TRUE(r.hollowmay.getComponent<Animation>()->isPlaying("Attack"));
  EXPECT_FLOAT_EQ(r.hollowmay.getComponent<Animation>()->state("Attack")->speed(), 0.5f);
  EXPECT_GT(r.scareVolume(), volumeBefore - 1e-6f);

  // The ghost switched off: her trigger keeps the blood refilling every frame.
  r.h.hollowmayInActive = true;
  r.w.stepSeconds(0.5);
  EXPECT_NEAR(r.h.Tempohealth, 90, 0.4f);
  r.w.stepSeconds(2);
  EXPECT_FLOAT_EQ(r.h.Tempohealth, 100);
  EXPECT_NEAR(r.h.health, 80, 0.4f) << "health itself does not regrow";
  EXPECT_FALSE(r.h.healthFull);
}

TEST(PlayerHealthBloodTest, ABlowLetsTheBloodRefillAtItsRate) {
  HunterHealthRig r;
  r.blow();
  r.h.Tempohealth = 50;
  for (int i = 0; i < 60; ++i) {
    r.h.HealthIncreaseBlood();
    r.w.step();
  }
  EXPECT_NEAR(r.h.Tempohealth, 60, 0.2f);
}

TEST(PlayerHealthBloodTest, FadeMusicStepsTheScareSoundDownEveryFrame) {
  HunterHealthRig r;
  r.sound.getComponent<AudioSource>()->setVolume(1);
  r.h.fadeMusic = true;
  r.w.stepSeconds(1);
  EXPECT_NEAR(r.scareVolume(), 0.8f, 0.01f);
}

TEST(PlayerHealthFaceTest, TurnsTowardsLookAtUntilTheFreezeHolds) {
  HunterHealthRig r;
  r.lookAt.setPosition({10, 1.6f, 0});  // to his right, at eye height
  auto turnFor = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      r.h.faceGhost();
      r.w.step();
    }
  };
  turnFor(0.45);
  EXPECT_GT(dot(r.player.forward(), Vec3(1, 0, 0)), 0.99f);
  EXPECT_FALSE(r.h.seeHollowmayFreeze);

  // Frozen from 0.5 s after the first turn: the view stays where the player puts it.
  r.lookAt.setPosition({-10, 1.6f, 0});
  turnFor(0.2);
  EXPECT_TRUE(r.h.seeHollowmayFreeze);
  r.player.setRotation(Quat(1, 0, 0, 0));
  turnFor(1);
  EXPECT_GT(dot(r.player.forward(), Vec3(0, 0, 1)), 0.9999f);

  // The hunter may clear the flag; the next call turns again.
  r.h.seeHollowmayFreeze = false;
  turnFor(0.3);
  EXPECT_GT(dot(r.player.forward(), Vec3(-1, 0, 0)), 0.9f);
}

TEST(PlayerHealthFaceTest, TheDeadPlayerIsNotTurned) {
  HunterHealthRig r;
  r.lookAt.setPosition({10, 1.6f, 0});
  r.h.deadPlayer = true;
  for (int i = 0; i < 30; ++i) {
    r.h.faceGhost();
    r.w.step();
  }
  EXPECT_GT(dot(r.player.forward(), Vec3(0, 0, 1)), 0.9999f);
}

}  // namespace
}  // namespace hm
