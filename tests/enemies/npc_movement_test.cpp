// The roaming ghost in the GhostRoom fixture: closing in unseen, freezing and draining
// when seen, parking when the player looks away, walls and doors, the reappearance
// timer, the distance rules, steering, the fall guard and the trigger volumes.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/hollowmay_triggers.h"
#include "enemies/npc_movement.h"
#include "health/player_health_own.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/ghost_room.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// Adds measurements to the fixture. Each helper reads the live scene when called, so a value meant
// as a baseline has to be stored before the next step.
struct Room : test::GhostRoom {
  float distance() const { return hm::distance(player->position(), ghost->position()); }
  int sounds(const char* clip) { return w.engine().module<AudioModule>()->startedCount(clip); }
  // Both vectors lose their height first, so the slight difference between her y and his does not
  // count as an angle. The tests use only ratios of this value.
  float yawToGhost() const {
    Vec3 to = ghost->position() - player->position();
    to.y = 0;
    Vec3 f = player->forward();
    f.y = 0;
    return angleBetween(f, to);
  }
  std::string log() {
    std::string s;
    for (auto& l : w.logLines()) s += l + "\n";
    return s;
  }
};

// The three phases share one Room and build on each other: chase while unseen, freeze and drain
// while seen, parking once he turns. The health of 100 checked in the first phase is the starting
// value for the drain in the second.
TEST(GhostRoomHuntTest, UnseenSheClosesInSeenSheFreezesDrainsAndIsParkedWhenHeLooksAway) {
  Room r;
  r.w.step();
  r.place({0, 1, -10}, 180, {0, 1.1f, 12});  // he looks away from her
  // The gap starts at about 22 m, so after three seconds it has to be under 19 m.
  const float start = r.distance();
  r.w.stepSeconds(3);
  EXPECT_EQ(r.npc->myState, NPC::Chasing);
  EXPECT_LT(r.distance(), start - 3) << r.log();
  EXPECT_EQ(r.health->health, 100);
  EXPECT_FALSE(r.health->playerDamage);

  // Middle band, in full view: she stops, turns him, drains at killTimeLong.
  r.place({0, 1, -10}, 0, {0, 1.1f, 0});
  r.w.step();
  EXPECT_EQ(r.npc->myState, NPC::Idle);
  auto flat = [](Vec3 v) { return Vec3(v.x, 0, v.z); };
  EXPECT_TRUE(r.health->playerDamage);
  // Taken after the first seen frame, so only movement while she is already Idle counts against
  // her.
  const Vec3 frozenAt = r.ghost->position();
  r.w.stepSeconds(1);
  // The drain is 5 points a second, over the single step above plus one full second: 100 - 5 * (1
  // + 1/60) is about 94.9.
  EXPECT_NEAR(r.health->health, 100 - 5 * (1 + test::kFrame), 0.2f);
  // Chasing she would have covered 3 m; standing she only settles on the floor.
  EXPECT_LT(hm::distance(flat(r.ghost->position()), flat(frozenAt)), 0.5f);
  EXPECT_EQ(r.sounds("GhostSightedFar"), 1);
  EXPECT_EQ(r.sounds("GhostSighted"), 0);

  // He looks away while she is within range: parked on that very frame.
  r.player->setEulerAngles({0, 180, 0});
  r.w.step();
  EXPECT_NEAR(hm::distance(r.ghost->position(), r.npc->parkingPoint), 0, 0.05f);
  // With the flag cleared, the next sighting can sound again. The near-band test follows its own
  // flag through to a second sound.
  EXPECT_FALSE(r.npc->hasPlayedSeenSoundFar);
  EXPECT_FALSE(r.health->playerDamage);
  EXPECT_FALSE(r.w.logged("no object named player was found"));
}

TEST(GhostRoomHuntTest, NearSightingDrainsAtKillTimeTurnsTwiceOnItsFirstFrameAndSoundsOncePerSighting) {
  Room r;
  r.w.step();
  // She stands 4 m away, 20 degrees off his facing: in view, in the near band.
  const Vec3 p{0, 1, -10};
  // At yaw 0 he faces +Z, so sine goes to x and cosine to z: she stands about 1.37 m to the side
  // and 3.76 m ahead, which is 4 m away. The last term lifts her to y = 1.1.
  const Vec3 g = p + Vec3(std::sin(20 * kDeg2Rad), 0, std::cos(20 * kDeg2Rad)) * 4.0f + Vec3(0, 0.1f, 0);
  r.place(p, 0, g);
  // Measured before any frame has turned him. From 20 degrees, two turns in the first frame leave
  // about 8.9 (20 * 2/3 * 2/3), and the single turn of the second frame leaves about 5.9.
  const float before = r.yawToGhost();
  r.w.step();
  const float afterFirst = r.yawToGhost();
  r.w.step();
  const float afterSecond = r.yawToGhost();
  // Each turn closes a third of the gap (speed 20 at 60 frames a second).
  EXPECT_NEAR(afterFirst / before, 4.0f / 9.0f, 0.08f);
  EXPECT_NEAR(afterSecond / afterFirst, 2.0f / 3.0f, 0.08f);
  r.w.stepSeconds(1);
  // Two single steps came before the full second, hence 100 - 10 * (1 + 2/60), about 89.7.
  EXPECT_NEAR(r.health->health, 100 - 10 * (1 + 2 * test::kFrame), 0.3f);
  EXPECT_EQ(r.sounds("GhostSighted"), 1);

  r.player->setEulerAngles({0, 180, 0});
  r.w.step();
  EXPECT_NEAR(hm::distance(r.ghost->position(), r.npc->parkingPoint), 0, 0.05f);
  EXPECT_FALSE(r.npc->hasPlayedSeenSound);

  // The same pose again after the parking. The count has to go from 1 to 2, which shows that the
  // sound is limited per sighting and not per run.
  r.place(p, 0, g);
  r.w.step();
  EXPECT_EQ(r.sounds("GhostSighted"), 2);
}

// isVisible and the state are checked separately. Behind the door she counts as visible and still
// keeps Chasing without draining, so being visible alone does not freeze her.
TEST(GhostRoomSightTest, TerrainWallHidesHerAnUntaggedDoorBlocksOnlyTheSightLine) {
  struct Case {
    const char* what;
    Vec3 player;
    Vec3 ghost;
    bool visible;
  };
  const Case cases[] = {
      {"stone wall (Terrain)", {-8, 1, -5}, {-8, 1.1f, 4}, false},
      {"door (untagged), near band", {8, 1, -3}, {8, 1.1f, 2.5f}, true},
      {"door (untagged), middle band", {8, 1, -6}, {8, 1.1f, 4}, true},
  };
  for (const Case& c : cases) {
    Room r;
    r.w.step();
    r.place(c.player, 0, c.ghost);
    r.w.step();
    EXPECT_EQ(r.npc->isVisible, c.visible) << c.what;
    EXPECT_EQ(r.npc->myState, NPC::Chasing) << c.what;
    // Half a second is enough to expose a wrong drain: even the middle band's 5 points a second
    // would take 2.5 off the exact 100.
    r.w.stepSeconds(0.5);
    EXPECT_EQ(r.health->health, 100) << c.what;
    EXPECT_FALSE(r.health->playerDamage) << c.what;
  }
}

// They stand 30 m apart. Sound counts cannot be negative, so a sum of zero proves that neither
// clip started.
TEST(GhostRoomSightTest, FarBandInViewStopsHerWithoutHurting) {
  Room r;
  r.w.step();
  r.place({0, 1, -15}, 0, {0, 1.1f, 15});
  r.w.step();
  EXPECT_TRUE(r.npc->isVisible);
  EXPECT_EQ(r.npc->myState, NPC::Idle);
  r.w.stepSeconds(1);
  EXPECT_EQ(r.health->health, 100);
  EXPECT_EQ(r.sounds("GhostSightedFar") + r.sounds("GhostSighted"), 0);
}

TEST(GhostRoomTeleportTest, FirstReappearanceAfterFortySecondsThenEveryPeriodTimesOnePointThree) {
  Room r;
  r.npc->moveSpeed = 0;  // she stays where she is put
  r.w.step();
  auto park = [&] { r.place({0, 1, -5}, 90, {-15, 1.1f, 15}); };  // he looks along +X
  park();
  // Two metres behind him while he faces +X. The parked spot is almost 24 m from here, so the 5 m
  // and 0.05 m limits clearly tell waiting from arrived.
  const Vec3 behind{-2, 1, -5};
  // Steps by the time still left on the engine clock, so frames already run are not counted twice.
  // The two checks bracket the tick at 40 s, one at 39.9 and one at 40.1.
  r.w.stepSeconds(39.9 - r.w.engine().time().time());
  EXPECT_GT(hm::distance(r.ghost->position(), behind), 5);
  r.w.stepSeconds(0.2);
  EXPECT_LT(hm::distance(r.ghost->position(), behind), 0.05f) << r.log();
  // The first tick left her at the expected spot, so she has to be moved away again or the second
  // tick could not be told from the first.
  park();
  r.w.stepSeconds(40 + 6.5 - 0.1 - r.w.engine().time().time());
  EXPECT_GT(hm::distance(r.ghost->position(), behind), 5);
  r.w.stepSeconds(0.2);
  EXPECT_LT(hm::distance(r.ghost->position(), behind), 0.05f);
}

// The stop trigger hides her and parks her, the start trigger shows her again: the
// reappearance timer of her first frame still brings her behind his back, also from
// a tick that falls while she is hidden.
TEST(GhostRoomTeleportTest, StopThenStartScriptSheStillComesBackBehindHim) {
  Room r;
  r.npc->moveSpeed = 0;
  r.w.step();
  // The trigger methods are called directly with his collider, so no physics overlap is needed and
  // the moment of each call is exact.
  Collider& playerCol = *r.player->getComponent<CharacterController>();
  SceneObject& t = r.w.object("Triggers");
  auto& stop = t.addComponent<HollowmayStopScript>();
  stop.hollowmayActive = r.ghost;
  stop.hollowmayScript = r.npc;
  auto& go = t.addComponent<HollowmayStartScript>();
  go.hollowmayActive = r.ghost;
  go.hollowmayVisible = r.ghost;
  const Vec3 behind{-2, 1, -5};  // he stands at (0, 1, -5) looking along +X
  auto away = [&] { r.place({0, 1, -5}, 90, {-15, 1.1f, 15}); };

  struct Case {
    const char* what;
    double stopAt, startAt;  // seconds after her first frame
    double backAt;           // when she stands behind him again
  };
  // Both cases run on one Room and one clock, so their times must ascend. In the first, the tick
  // at 40 s comes long after she is shown. In the second, she is hidden from 41 to 48 s, across
  // the tick at 46.5 s, so backAt equals startAt: she has to be in place as soon as she is shown.
  const Case cases[] = {{"hidden and shown before the first tick", 10, 20, 40},
                        {"hidden over the second tick (46.5 s)", 41, 48, 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    away();
    r.w.stepSeconds(c.stopAt - r.w.engine().time().time());
    stop.onTriggerEnter(playerCol);
    ASSERT_FALSE(r.ghost->activeSelf());
    // Exact equality works because no frame runs between the trigger call and this check.
    EXPECT_EQ(r.ghost->position(), r.npc->parkingPoint);
    r.w.stepSeconds(c.startAt - r.w.engine().time().time());
    go.onTriggerEnter(playerCol);
    ASSERT_TRUE(r.ghost->activeSelf());
    // Skipped when backAt equals startAt. Calling away() there would move her off the very
    // position that the last check is about.
    if (c.backAt > c.startAt) {
      away();
      r.w.stepSeconds(c.backAt - 0.1 - r.w.engine().time().time());
      EXPECT_GT(hm::distance(r.ghost->position(), behind), 5);
      r.w.stepSeconds(0.2);
    }
    EXPECT_LT(hm::distance(r.ghost->position(), behind), 0.05f) << r.log();
  }
}

// TeleportEnemy is called directly, so the timer plays no part and an unchanged position means the
// call itself refused. At yaw 0 he faces +Z, where she stands; at yaw 180 his back is towards her
// and only the ground behind him can stop it.
TEST(GhostRoomTeleportTest, NoReappearanceWhileSeenOrWithoutTerrainBehindHim) {
  struct Case {
    const char* what;
    float yaw;
    bool rugBehind;
  };
  const Case cases[] = {{"he looks at her", 0, false}, {"an untagged rug behind him", 180, true}};
  for (const Case& c : cases) {
    Room r;
    r.w.step();
    if (c.rugBehind) {
      SceneObject& rug = r.w.object("Rug");
      rug.setStatic(true);
      rug.setPosition({0, 0.05f, -3});  // behind a player at z = -5 looking along -Z
      // Two metres behind him is (0, -3) in x and z, the centre of this 2 by 2 m rug, whose top
      // lies at y = 0.1.
      rug.addComponent<BoxCollider>().size = {2, 0.1f, 2};
    }
    const Vec3 g{0, 1.1f, 5};
    r.place({0, 1, -5}, c.yaw, g);
    r.npc->TeleportEnemy();
    EXPECT_LT(hm::distance(r.ghost->position(), g), 0.01f) << c.what;
  }
}

TEST(GhostRulesTest, DistanceRulesByBandAndChasingFlag) {
  struct Case {
    float d;
    bool chasing;
    NPC state;
  };
  // The distances cover the far, near and middle bands. With the flag set she chases in each of
  // them; without it she roams at 20 and 4 m and runs away at 10 m.
  const Case cases[] = {{20, true, NPC::Chasing}, {20, false, NPC::FreeRoam}, {4, true, NPC::Chasing},
                        {4, false, NPC::FreeRoam},  {10, true, NPC::Chasing}, {10, false, NPC::RunningAway}};
  Room r;
  r.npc->useSightRules = false;
  r.npc->target = r.player;
  r.w.step();
  for (const Case& c : cases) {
    r.place({0, 1, -10}, 0, {0, 1, -10 + c.d});
    r.npc->isNpcChasing = c.chasing;
    // Called directly after setting the flag, with no step between, so no frame can change the
    // distance or the flag before the decision.
    r.npc->MakeSomeDecisions();
    EXPECT_EQ(r.npc->myState, c.state) << c.d << " " << c.chasing;
  }
}

TEST(GhostRulesTest, WithoutSightRulesNoTimerAndNoHealthCalls) {
  Room r;
  r.npc->useSightRules = false;
  r.npc->target = r.player;
  r.w.step();
  EXPECT_FALSE(r.npc->isInvoking("TeleportEnemy"));
  r.health->playerDamage = true;  // only IncreaseHealth would clear it
  // The same pose that freezes her and drains him at 5 points a second in the hunt test. Here she
  // has to go on chasing and leave his health at 100.
  r.place({0, 1, -10}, 0, {0, 1.1f, 0});
  r.w.stepSeconds(1);
  EXPECT_TRUE(r.health->playerDamage);
  EXPECT_EQ(r.health->health, 100);
  EXPECT_EQ(r.npc->myState, NPC::Chasing);
}

TEST(GhostRulesTest, BolderAfterReduceDistance) {
  Room r;
  r.w.step();
  EXPECT_FLOAT_EQ(r.npc->reduceDistanceAmount, (14 - 4) / 7.0f);
  r.npc->ReduceDistance();
  // The range shrinks from 2 to about 0.57. Its stored square has to be updated with it, to about
  // 0.33, or comparisons of squared distances would use the old range.
  EXPECT_FLOAT_EQ(r.npc->minimumRange, 2 - 10 / 7.0f);
  EXPECT_FLOAT_EQ(r.npc->minimumRangeSqr, r.npc->minimumRange * r.npc->minimumRange);
  EXPECT_FLOAT_EQ(r.npc->moveSpeed, 3.2f);
}

TEST(GhostMotionTest, AirborneSheFallsGroundedSheMovesAndAStuckGhostSwingsRight) {
  Room r;
  r.w.step();
  r.place({0, 1, -10}, 180, {0, 6, 10});
  r.w.step(3);
  EXPECT_FALSE(r.npc->isGrounded);
  const Vec3 high = r.ghost->position();
  r.w.stepSeconds(0.3);
  EXPECT_LT(r.ghost->position().y, high.y - 0.2f);
  // At the 3 m a second of a chase, 0.3 s would have carried her about 0.9 m along z, far beyond
  // this tolerance.
  EXPECT_NEAR(r.ghost->position().z, high.z, 0.05f);  // her chase velocity is not applied
  r.w.stepSeconds(2);
  EXPECT_TRUE(r.npc->isGrounded);

  // At rest she swings hard right; moving, she keeps her heading.
  for (bool moving : {false, true}) {
    r.ghost->setEulerAngles({0, 0, 0});
    r.ghost->getComponent<Rigidbody>()->setVelocity(moving ? Vec3(0, 0, 3) : Vec3(0, 0, 0));
    // The requested direction equals her facing, so any turn comes from the swing alone. Facing
    // +Z, right is +X, which is why the checks read forward().x.
    r.npc->Moving({0, 0, 1});
    if (moving) EXPECT_NEAR(r.ghost->forward().x, 0, 0.02f);
    else EXPECT_GT(r.ghost->forward().x, 0.02f);
  }
}

TEST(GhostMotionTest, FallGuardPutsHerBackAtFloorHeight) {
  Room r;
  r.w.step();
  r.ghost->setPosition({3, -13, 4});
  r.w.step();
  EXPECT_TRUE(r.w.logged("FAlling!!"));
  EXPECT_NEAR(r.ghost->position().x, 3, 0.2f);
  EXPECT_NEAR(r.ghost->position().z, 4, 0.2f);
  EXPECT_GT(r.ghost->position().y, 1.3f);
}

TEST(GhostTriggerTest, StartStopAndFloorTriggersActOnThePlayerOnly) {
  Room r;
  r.w.step();
  Collider& playerCol = *r.player->getComponent<CharacterController>();
  Collider& ghostCol = *r.ghost->getComponent<CapsuleCollider>();
  SceneObject& t = r.w.object("Triggers");
  // An object separate from the ghost, hidden at first, so that showing and hiding it can be told
  // apart from the parking of the ghost herself.
  SceneObject& body = r.w.object("GhostBody");
  body.setActive(false);

  auto& stop = t.addComponent<HollowmayStopScript>();
  stop.hollowmayActive = &body;
  stop.hollowmayScript = r.npc;
  auto& go = t.addComponent<HollowmayStartScript>();
  go.hollowmayActive = r.ghost;
  go.hollowmayVisible = &body;
  auto& down = t.addComponent<HollowmayDownFloor>();
  down.hollowmayScript = r.npc;
  auto& up = t.addComponent<HollowmayUpperFloor>();
  up.hollowmayScript = r.npc;

  go.onTriggerEnter(ghostCol);
  EXPECT_FALSE(body.activeSelf());
  go.onTriggerEnter(playerCol);
  EXPECT_TRUE(body.activeSelf());
  down.onTriggerEnter(playerCol);
  EXPECT_EQ(r.npc->teleportPositionY, -1);
  // Tried while the value is still -1, so a touch by the ghost that was wrongly accepted would
  // show up as 2.
  up.onTriggerEnter(ghostCol);
  EXPECT_EQ(r.npc->teleportPositionY, -1);
  up.onTriggerEnter(playerCol);
  EXPECT_EQ(r.npc->teleportPositionY, 2);
  // One call has two effects on different objects: it hides the body given as hollowmayActive and
  // parks the ghost whose mover is hollowmayScript.
  stop.onTriggerEnter(playerCol);
  EXPECT_FALSE(body.activeSelf());
  EXPECT_EQ(r.ghost->position(), r.npc->parkingPoint);
}

// A level's own ghost replaces steps; the per-frame step and the timer reach them.
struct CountingGhost : NPCMovement {
  int sights = 0, moves = 0, teleports = 0;
  void SightDecisions() override {
    ++sights;
    // The replacement has to choose a state itself. Chasing makes each frame go on to Moving,
    // which the test relies on when it expects equal counts of moves and sights.
    myState = NPC::Chasing;
  }
  void Moving(Vec3) override { ++moves; }
  void TeleportEnemy() override { ++teleports; }
};

TEST(GhostOverrideTest, ReplacedStepsAreTheOnesCalled) {
  Room r;
  SceneObject& g = r.w.object("Other Ghost");
  g.setPosition({10, 1.1f, 10});
  g.addComponent<Rigidbody>();
  g.addComponent<CapsuleCollider>();
  auto& c = g.addComponent<CountingGhost>();
  // Set before her first frame, when the timer starts. With a period of 10 the second tick falls
  // well after 40.1 s, so exactly one is counted.
  c.teleportRepeating = 10;
  r.w.stepSeconds(40.1);
  // 40.1 s at 60 frames a second is about 2400 frames, so 2000 leaves room while still proving a
  // call per frame rather than now and then.
  EXPECT_GT(c.sights, 2000);
  EXPECT_EQ(c.moves, c.sights);
  EXPECT_EQ(c.teleports, 1);
}

}  // namespace
}  // namespace hm
