// The waypoint hunter in the HunterRoom fixture: patrol between the waypoints, the
// hunt and its end, the attack, the hiding search, the ghost switch and the doors.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "audio/fading_music.h"
#include "audio/roar_bank.h"
#include "enemies/ai_follow.h"
#include "enemies/monster_sounds.h"
#include "enemies/npc_movement.h"
#include "health/player_health.h"
#include "platform/anim/animation_player.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_check.h"
#include "support/hunter_room.h"

namespace hm {
namespace {

using test::HunterRoom;
using Kind = HunterRoom::Kind;

// The waypoints a hunt may end on. Nav3 and Nav6 are left out: a patrol can draw them, but a
// hunt's end must not, so tests that lose the player check the new goal against this set.
const std::set<std::string> kHuntEndWaypoints{"Nav1", "Nav2", "Nav4", "Nav5", "Nav7"};

// A room whose hunter has had its first frame, with the eye shut unless asked.
struct Room : HunterRoom {
  // The eye's state is set after the first step, so that frame runs with whatever HunterRoom set
  // up and the choice takes effect from the second frame on. With the eye shut, a test raises
  // seePlayer by hand and the eye does not interfere.
  explicit Room(Kind kind = Kind::First, bool eyeOpen = false) : HunterRoom(kind) {
    w.step();
    eye->robotIsDead = !eyeOpen;
  }
  // The child is dereferenced without a check, so the name must exist under the hunter in the
  // fixture.
  SceneObject& part(const char* name) const { return *hunter->findChild(name); }
  FootstepSoundMonster& steps() {
    return *w.engine().findAny("MonsterSteps")->getComponent<FootstepSoundMonster>();
  }
  PLaySoundeffects& roars() { return *w.engine().findAny("RoarSound")->getComponent<PLaySoundeffects>(); }
  NavMeshAgent& agent() const { return *hunter->getComponent<NavMeshAgent>(); }
  // The hunter where it stands now, and the player `d` ahead of it along +Z, at the
  // same height, so the distance is exactly d.
  void playerAhead(float d) {
    // Only the height is taken from the hunter's present position. Its x, z and yaw go to 0, which
    // makes +Z straight ahead: for d = 8 the hunter is at {0, y, 0} and the player at {0, y, 8}.
    const Vec3 h = hunter->position();
    place({0, h.y, 0}, 0, {0, h.y, d});
  }
  float yaw() const { return hunter->eulerAngles().y; }
  std::vector<std::string> linesOfNextFrame() {
    // Clearing before the step limits the result to the lines of this one frame, and earlier lines
    // are gone for later checks too.
    w.log().clearCaptured();
    w.step();
    return w.logLines();
  }
};

bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Used to make failure messages readable; each line is followed by a space, the last one included.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + " ";
  return s;
}

TEST(HunterRoomTest, TheFixturePassesTheSceneChecker) {
  SceneCheckResult r = checkScenes(HM_TEST_FIXTURES, {"HunterRoom"});
  EXPECT_TRUE(r.problems.empty()) << (r.problems.empty() ? "" : r.problems.front());
  // A plain HunterRoom, not Room, so the fixture runs for a second with the eye as the fixture
  // support leaves it.
  HunterRoom room;
  room.w.stepSeconds(1);
  EXPECT_TRUE(room.w.problemLines().empty()) << room.log();
}

TEST(HunterPatrolTest, ItWalksToAWaypointStandsThereAndAfterTenSecondsDrawsTheNextOne) {
  Room r;
  EXPECT_TRUE(kHuntEndWaypoints.count(r.targetName())) << r.targetName();  // the first goal too
  EXPECT_TRUE(r.playing("Head", "MonsterHeadLook"));
  // Progress is followed through numbered log lines: after "16" the hunter is walking, after "15"
  // it stands idle, and "14" comes with the next draw. These waits are ASSERTs because the checks
  // below them mean nothing if the line has not come.
  ASSERT_TRUE(r.stepUntilLogged("16", 1)) << r.log();
  EXPECT_TRUE(r.steps().walking);
  EXPECT_TRUE(r.playing("Body", "walk"));

  ASSERT_TRUE(r.stepUntilLogged("15", 40)) << r.log();
  EXPECT_LT(distance(r.hunter->position(), r.ai->target->position()), 2.0f);
  EXPECT_FALSE(r.steps().walking);
  EXPECT_TRUE(r.playing("Body", "idle"));
  const double arrived = r.w.engine().time().time();

  // The wait timer started within 7 of the waypoint and draws again at 10 s.
  r.w.log().clearCaptured();
  ASSERT_TRUE(r.stepUntilLogged("14", 10.5)) << r.log();
  // The ten seconds count from 7 away, while this clock starts on arrival within 2. Part of the
  // wait is already used up by then, so the remaining time has to be under 10.
  EXPECT_LT(r.w.engine().time().time() - arrived, 10.0);
  EXPECT_FLOAT_EQ(r.agentSpeed(), WaypointHunter::kPatrolSpeed);
  // The next goal is random and may be close by, so walking is expected only when it is more than
  // 3 away.
  if (distance(r.hunter->position(), r.ai->target->position()) > 3) {
    r.w.step();
    EXPECT_TRUE(r.w.logged("16"));
    EXPECT_TRUE(r.steps().walking);
  }
}

TEST(HunterPatrolTest, AHuntEndsAtOneOfFiveWaypointsAPatrolDrawsAnyOfTheSeven) {
  Room r;
  std::set<std::string> afterHunt, patrol;
  // Enough draws to make a missing name very unlikely: with even odds over five waypoints, one
  // given name is absent from 200 draws with a chance of 0.8 to the power 200.
  for (int i = 0; i < 200; ++i) {
    r.ai->stopfollowPlayer();
    afterHunt.insert(r.targetName());
  }
  for (int i = 0; i < 200; ++i) {
    // The wait is set as already over before each call, so randomNav draws at once and no game
    // time has to pass.
    r.ai->timerOnOff = true;
    r.ai->timer = 10;
    r.ai->randomNav();
    patrol.insert(r.targetName());
  }
  EXPECT_EQ(afterHunt, kHuntEndWaypoints);
  EXPECT_EQ(patrol, (std::set<std::string>{"Nav1", "Nav2", "Nav3", "Nav4", "Nav5", "Nav6", "Nav7"}));
}

TEST(HunterHuntTest, SeenHeIsHuntedWithSoundsAndTheGhostOffAndBeyondSeeRangeTheHuntEnds) {
  Room r(Kind::First, true);
  NPCMovement& ghost = *r.ghost->getComponent<NPCMovement>();
  MusicFade& music = *r.w.engine().findAny("Music")->getComponent<MusicFade>();
  SceneObject& eyeBack = *r.w.engine().findAny("RoboteyeBack");
  // 8 is inside both limits at once: the see range of 10 and the first hunter's ghost distance of
  // 10. One placement therefore starts the hunt and switches the ghost off.
  r.playerAhead(8);
  r.w.stepSeconds(0.1);
  ASSERT_TRUE(r.w.logged("See the Player")) << r.log();
  EXPECT_TRUE(r.ai->seePlayer);
  EXPECT_FALSE(r.ai->stopFollow);
  EXPECT_TRUE(r.w.logged("17"));
  EXPECT_EQ(r.targetName(), "Player");
  EXPECT_FLOAT_EQ(r.agentSpeed(), 3);
  EXPECT_TRUE(r.steps().hunting);
  EXPECT_EQ(r.started("BreathHunt"), 1);
  EXPECT_EQ(r.started("Chase"), 1);
  EXPECT_EQ(r.started("Roar"), 1);
  EXPECT_TRUE(music.soundPlaying);  // fading down
  // Nearer than 10: the roaming ghost is off and her freeze lifted.
  EXPECT_TRUE(r.w.logged("2"));
  EXPECT_FALSE(r.w.engine().findAny("HollowmayBody")->activeSelf());
  EXPECT_FALSE(ghost.enabled());
  EXPECT_TRUE(eyeBack.activeSelf());

  const float before = distance(r.hunter->position(), r.player->position());
  r.w.stepSeconds(1);
  // At speed 3 a full second would cover about 3; asking for more than 1 leaves room for the agent
  // to get going.
  EXPECT_LT(distance(r.hunter->position(), r.player->position()), before - 1);
  EXPECT_EQ(r.started("Roar"), 1) << "one roar a hunt";

  // He gets away beyond seeRange (and out of the eye's reach).
  r.eye->robotIsDead = true;
  // The player goes 25 behind the hunter, well past the see range of 10. The eye is shut first so
  // that it cannot raise the alarm again in the same frame.
  const Vec3 h = r.hunter->position();
  r.player->setPosition({h.x, h.y, h.z - 25});
  // From here "18" and "3" can only come from the single frame after the player got away.
  r.w.log().clearCaptured();
  r.w.step();
  EXPECT_TRUE(r.w.logged("18")) << r.log();
  EXPECT_TRUE(r.ai->stopFollow);
  EXPECT_FALSE(r.ai->seePlayer);
  EXPECT_TRUE(kHuntEndWaypoints.count(r.targetName())) << r.targetName();
  EXPECT_FALSE(r.roars().soundPlaying);
  EXPECT_FALSE(music.soundPlaying);
  EXPECT_TRUE(r.w.logged("3"));
  EXPECT_TRUE(r.w.engine().findAny("HollowmayBody")->activeSelf());
  EXPECT_TRUE(ghost.enabled());

  r.w.stepSeconds(6.1);
  EXPECT_FLOAT_EQ(r.agentSpeed(), WaypointHunter::kPatrolSpeed);
  EXPECT_TRUE(r.steps().walking);
  EXPECT_FALSE(r.ai->attackingPlayer);
  // Called directly, with no step after it, so the second roar must start inside the call itself.
  // It also shows that the end of the hunt re-armed the roar that was held to one per hunt.
  r.ai->followPlayer();  // the next hunt roars again
  EXPECT_EQ(r.started("Roar"), 2);
}

TEST(HunterHuntTest, WhatOneFrameOfTheHuntDoesByDistance) {
  struct Case {
    float distance;
    std::vector<std::string> lines;  // of the hunt and attack steps, in order
    bool stopFollowAfter;
    bool attackingAfter;
  };
  const Case cases[] = {
      {3, {"17", "19"}, false, true},
      {7, {"17", "20"}, false, false},
      {10, {}, false, false},  // exactly seeRange: neither follows nor stops
      {12, {"18"}, true, false},
  };
  for (const Case& c : cases) {
    Room r;
    // With the agent stopped, the hunter does not move during the frame and the measured distance
    // is the one placed.
    r.agent().isStopped = true;
    // The two flags put the hunter in mid-hunt; the eye is shut, so they do not depend on it.
    r.ai->seePlayer = true;
    r.ai->stopFollow = false;
    r.playerAhead(c.distance);
    std::vector<std::string> hunt;
    // Other lines of the frame, such as those of the ghost switch, are dropped, so the whole list
    // can be compared, order included. At 3 that gives "17" then "19", at 10 an empty list.
    for (const std::string& l : r.linesOfNextFrame())
      if (l == "17" || l == "18" || l == "19" || l == "20") hunt.push_back(l);
    EXPECT_EQ(hunt, c.lines) << "at " << c.distance;
    EXPECT_EQ(r.ai->stopFollow, c.stopFollowAfter) << "at " << c.distance;
    EXPECT_EQ(r.ai->attackingPlayer, c.attackingAfter) << "at " << c.distance;
  }
}

TEST(HunterGhostSwitchTest, TheGhostIsOffWhileTheHunterIsNearerThanItsDistance) {
  struct Case {
    Kind kind;
    float distance;
    bool offBefore;
    const char* line;  // "" for neither
    bool offAfter;
  };
  // "2" and "3" mark a change, not a state. At 9.9 with the ghost already off nothing is logged,
  // and at 10 with her already on nothing is logged either. The variant's limit is 20 instead of
  // 10, so 15 still switches her off there.
  const Case cases[] = {
      {Kind::First, 9.9f, false, "2", true},
      {Kind::First, 10, true, "3", false},  // exactly 10 switches her back on
      {Kind::First, 10, false, "", false},
      {Kind::First, 9.9f, true, "", true},
      {Kind::Variant, 15, false, "2", true},
      {Kind::Variant, 20, true, "3", false},
  };
  for (const Case& c : cases) {
    Room r(c.kind);
    r.agent().isStopped = true;
    SceneObject& body = *r.w.engine().findAny("HollowmayBody");
    NPCMovement& ghost = *r.ghost->getComponent<NPCMovement>();
    PlayerHealth& health = *r.player->getComponent<PlayerHealth>();
    // hollowmayActive is true while the ghost is switched off, the reverse of how it reads. Body
    // and component get the opposite value so that all three agree before the frame.
    r.ai->hollowmayActive = c.offBefore;
    body.setActive(!c.offBefore);
    ghost.setEnabled(!c.offBefore);
    // Starts set so that lifting it can be seen. Only the frame that switches the ghost off clears
    // it; at 9.9 with her already off it stays true.
    health.seeHollowmayFreeze = true;
    r.playerAhead(c.distance);
    const auto lines = r.linesOfNextFrame();
    const std::string what = std::string(c.kind == Kind::First ? "AIfollow" : "AIfollow2") + " at " +
                             std::to_string(c.distance) + ": " + joined(lines);
    EXPECT_EQ(has(lines, "2"), std::string(c.line) == "2") << what;
    EXPECT_EQ(has(lines, "3"), std::string(c.line) == "3") << what;
    EXPECT_EQ(r.ai->hollowmayActive, c.offAfter) << what;
    EXPECT_EQ(body.activeSelf(), !c.offAfter) << what;
    EXPECT_EQ(ghost.enabled(), !c.offAfter) << what;
    EXPECT_EQ(health.seeHollowmayFreeze, std::string(c.line) != "2") << what;
  }
}

TEST(HunterAttackTest, InRangeItTurnsToThePlayerAndStrikesOnlyWhenItsRayReachesHim) {
  struct Case {
    const char* what;
    float startYaw;
    bool rayBlocked;
  };
  const Case cases[] = {{"clear ray", 0, false}, {"ray pointing off", 90, true}};
  for (const Case& c : cases) {
    Room r;
    // Otherwise the agent could turn the hunter along its path and the yaw checks would not
    // measure the attack's own turning.
    r.agent().updateRotation = false;  // only the attack turns it
    r.ai->seePlayer = true;
    if (c.rayBlocked) r.part("YellowRay1").setLocalEulerAngles({-80, 0, 0});  // looks at the ceiling
    const Vec3 h = r.hunter->position();
    r.place({0, h.y, 0}, c.startYaw, {0, h.y, 1.2f});  // within the agent's stopping distance
    r.w.step();
    EXPECT_TRUE(r.w.logged("19")) << c.what;
    r.w.stepSeconds(0.5);
    // A blocked ray holds back the strike but not the turning: the hunter still comes round from
    // 90 to face the player.
    if (c.rayBlocked) {
      EXPECT_FALSE(r.ai->PlayerVisible) << c.what;
      EXPECT_FALSE(r.playing("Body", "attack")) << c.what;
      EXPECT_FALSE(r.ai->startHittingPlayer) << c.what;
      // 120 degrees a second for about half a second, from 90 towards 0.
      EXPECT_NEAR(r.yaw(), 90 - 120 * (0.5f + test::kFrame), 4) << c.what;
      // About 30 degrees are left at this point, a quarter of a second at 120 a second, so one
      // more second is ample and also shows that it does not turn past him.
      r.w.stepSeconds(1);
      // The remainder folds the angle around 0, so a yaw of 359.5 counts as -0.5 and passes like
      // 0.5 would.
      EXPECT_NEAR(std::remainder(r.yaw(), 360.0f), 0, 1) << c.what << ": faces him and stays";
      EXPECT_FALSE(r.playing("Body", "attack")) << c.what;
    } else {
      EXPECT_TRUE(r.ai->PlayerVisible) << c.what;
      EXPECT_TRUE(r.playing("Body", "attack")) << c.what;
      EXPECT_FALSE(r.playing("Body", "walk")) << c.what;
      EXPECT_FLOAT_EQ(r.part("Body").getComponent<Animation>()->state("attack")->speed(), 0.7f) << c.what;
      EXPECT_TRUE(r.ai->startHittingPlayer) << c.what;
      EXPECT_FLOAT_EQ(r.agentSpeed(), 0) << c.what;
      EXPECT_FALSE(r.steps().walking || r.steps().hunting) << c.what;
    }
  }
}

// The player hides while the hunter sees him; the hunter stands still so that the
// distances stay as they are.
struct HidingRoom : Room {
  // Runs one frame of the hunt at distance 8 before anyone hides, since the search under test
  // starts from a hunter that sees the player. RoboteyeBack is switched off last, so that finding
  // it on after hide() shows the search turned it on.
  explicit HidingRoom(Kind kind = Kind::First) : Room(kind) {
    agent().isStopped = true;
    ai->seePlayer = true;
    playerAhead(8);
    w.step();
    w.engine().findAny("RoboteyeBack")->setActive(false);
  }
  // The search begins within this one step, so tests read the clock right after the call and count
  // their seconds from there.
  void hide() {
    ai->playerHiding = true;
    w.step();
  }
  // Steps up to a moment counted from the hiding, not by a further amount, so successive calls do
  // not add up. After stepTo(4.9, at), stepTo(5.1, at) runs only 0.2 s more. The moment must lie
  // ahead of the present time.
  void stepTo(double sinceHiding, double hiddenAt) { w.stepSeconds(hiddenAt + sinceHiding - w.engine().time().time()); }
  // Standing still is not enough: the hunter must also have lost sight, which tells the search's
  // idle from a pause in the hunt.
  bool idle() const { return agentSpeed() == 0 && playing("Body", "idle") && !ai->seePlayer; }
};

TEST(HunterSearchTest, HiddenWhileSeenItIdlesAfterFiveSecondsAndWalksOffAfterFifteen) {
  HidingRoom r;
  r.hide();
  const double at = r.w.engine().time().time();
  EXPECT_TRUE(r.w.logged("1"));
  EXPECT_TRUE(r.ai->monsterSearch);
  EXPECT_TRUE(r.w.engine().findAny("RoboteyeBack")->activeSelf());

  // The checks sit 0.1 s either side of each limit: 4.9 and 5.1 for idling, 14.9 and 15.1 for
  // giving up.
  r.stepTo(4.9, at);
  EXPECT_FALSE(r.idle());
  r.stepTo(5.1, at);
  EXPECT_TRUE(r.idle()) << r.log();
  EXPECT_TRUE(r.ai->stopFollow);
  EXPECT_FALSE(r.steps().walking || r.steps().hunting);

  r.stepTo(14.9, at);
  EXPECT_TRUE(r.ai->monsterSearch);
  EXPECT_TRUE(r.ai->playerHiding);
  EXPECT_TRUE(r.idle());
  r.stepTo(15.1, at);
  // He is still in the hiding place, but the hunter gives up on him.
  EXPECT_FALSE(r.ai->monsterSearch);
  EXPECT_FALSE(r.ai->playerHiding);
  EXPECT_FLOAT_EQ(r.agentSpeed(), WaypointHunter::kPatrolSpeed);
  EXPECT_TRUE(r.playing("Body", "walk"));
  EXPECT_TRUE(kHuntEndWaypoints.count(r.targetName())) << r.targetName();
  // playerHiding stayed true for about fifteen seconds, yet the search started once; it is not
  // begun anew each frame.
  EXPECT_EQ(r.w.loggedCount("1"), 1);
}

TEST(HunterSearchTest, ComingOutWhileSeenResumesTheHuntAndTheSearchDoesNothingMore) {
  HidingRoom r;
  r.hide();
  const double at = r.w.engine().time().time();
  r.stepTo(2, at);
  // He comes out at 2 s, before the idle at 5 s, so the hunter is still in its hunt.
  r.ai->playerHiding = false;
  r.w.step();
  EXPECT_TRUE(r.w.logged("1.1"));
  EXPECT_FALSE(r.ai->monsterSearch);
  EXPECT_FLOAT_EQ(r.agentSpeed(), 3);
  // Past both the 5 s and the 15 s mark, so a leftover step of the ended search would show up as
  // idling or walking off.
  r.stepTo(15.5, at);
  EXPECT_TRUE(r.ai->seePlayer);
  EXPECT_FALSE(r.ai->stopFollow);
  EXPECT_FALSE(r.playing("Body", "idle"));
  EXPECT_FLOAT_EQ(r.agentSpeed(), 3);
}

TEST(HunterSearchTest, HidingAgainStartsAFreshSearchThatTheFirstOneNoLongerCutsShort) {
  HidingRoom r;
  r.hide();
  const double first = r.w.engine().time().time();
  r.stepTo(2, first);
  r.ai->playerHiding = false;
  r.w.step();  // "1.1"
  r.stepTo(3, first);
  // The second hiding starts about 3 s after the first, which sets the two timelines apart for the
  // checks below.
  r.hide();
  const double second = r.w.engine().time().time();
  EXPECT_EQ(r.w.loggedCount("1"), 2);
  // 5.5 s after the first hiding is only about 2.5 s after the second, so idling now could come
  // only from the first search.
  r.stepTo(5.5, first);  // the first search would idle here
  EXPECT_FALSE(r.idle()) << r.log();
  r.stepTo(4.9, second);
  EXPECT_FALSE(r.idle());
  r.stepTo(5.1, second);
  EXPECT_TRUE(r.idle());
  // About 12.5 s into the second search, which must still be running although the first would have
  // ended at 15 s.
  r.stepTo(15.5, first);  // the first search would give up here
  EXPECT_TRUE(r.ai->monsterSearch);
  r.stepTo(15.1, second);
  EXPECT_FALSE(r.ai->monsterSearch);
}

TEST(HunterSearchTest, TheEyeSeeingHimEndsTheSearch) {
  HidingRoom r;
  r.hide();
  const double at = r.w.engine().time().time();
  r.stepTo(6, at);  // idle, the search running
  ASSERT_TRUE(r.ai->monsterSearch);
  // The player is 8 ahead, within the eye's reach, so opening it is enough for an alarm in the
  // next frame.
  r.eye->robotIsDead = false;  // the eye faces him
  r.w.step();
  EXPECT_TRUE(r.w.logged("See the Player"));
  EXPECT_FALSE(r.ai->monsterSearch);
  EXPECT_TRUE(r.ai->seePlayer);
  r.stepTo(15.5, at);
  EXPECT_FALSE(r.ai->stopFollow) << "hunting, not walking off";
  // Being seen ends the search but leaves playerHiding alone, unlike giving up after fifteen
  // seconds, which clears it.
  EXPECT_TRUE(r.ai->playerHiding);
}

TEST(HunterDoorTest, DoorsInSightAreStruckByMode) {
  struct Case {
    const char* what;
    Kind kind;
    bool breakZone, patrolling, seen, open, closed, wardrobe;
    const char* line;
    bool handPlays;
    float strikeSpeed;  // of the body's "attack"; 0: the body does not strike
  };
  // The hunter and its variant differ in two rows. For an unseen closed door in the zone on
  // patrol, the first logs "8.2" and the variant "8.1", though the hand plays in both. Hunting at
  // a closed door in the zone, the variant strikes at speed 1.5 instead of 0.8.
  const Case cases[] = {
      {"patrol, zone, open door", Kind::First, true, true, false, true, false, false, "8", true, 0.8f},
      {"patrol, zone, closed door, seen", Kind::First, true, true, true, false, true, false, "8.1", false, 0},
      {"patrol, zone, closed door, unseen", Kind::First, true, true, false, false, true, false, "8.2", true, 0},
      {"hunt, zone, closed door", Kind::First, true, false, false, false, true, false, "10", true, 0.8f},
      {"hunt, zone, open door", Kind::First, true, false, false, true, false, false, "10.2", true, 0.8f},
      {"hunt, zone, wardrobe", Kind::First, true, false, false, false, false, true, "11", true, 0.8f},
      {"patrol, closed door, no zone", Kind::First, false, true, false, false, true, false, "4", true, 0},
      {"hunt, closed door, no zone", Kind::First, false, false, false, false, true, false, "5", true, 0},
      {"variant: patrol, zone, closed door, seen", Kind::Variant, true, true, true, false, true, false, "8.1", false, 0},
      {"variant: patrol, zone, closed door, unseen", Kind::Variant, true, true, false, false, true, false, "8.1", true, 0},
      {"variant: hunt, zone, closed door", Kind::Variant, true, false, false, false, true, false, "10", true, 1.5f},
  };
  for (const Case& c : cases) {
    Room r(c.kind);
    r.agent().isStopped = true;
    r.playerAhead(25);  // too far for a hunt, beyond the variant's sight ray
    // In the seen rows the hand is already moving before the frame. A hand that is still
    // afterwards then proves the frame stopped it, not merely that it did not start it.
    if (c.seen) r.part("Hand").getComponent<Animation>()->play("MonsterHitDoor");
    // Zone, mode and sight are set as flags, so a row needs no real door in front of the hunter.
    // stopFollow true means patrol, false means hunt.
    r.ai->breakDoor = c.breakZone;
    r.ai->stopFollow = c.patrolling;
    r.ai->seePlayer = c.seen;
    r.ai->DoorOpenVisible = c.open;
    r.ai->DoorClosedVisible = c.closed;
    r.ai->garderobVisible = c.wardrobe;
    const auto lines = r.linesOfNextFrame();
    // Only the presence of the line is checked, since other steps of the same frame may log theirs
    // too.
    EXPECT_TRUE(has(lines, c.line)) << c.what << ": " << joined(lines);
    EXPECT_EQ(r.playing("Hand", "MonsterHitDoor"), c.handPlays) << c.what;
    // A strike speed of 0 in the table means no strike, so the same field gives both the expected
    // playing state and, where positive, the speed.
    EXPECT_EQ(r.playing("Body", "attack"), c.strikeSpeed > 0) << c.what;
    if (c.strikeSpeed > 0)
      EXPECT_FLOAT_EQ(r.part("Body").getComponent<Animation>()->state("attack")->speed(), c.strikeSpeed) << c.what;
  }
}

TEST(HunterEyeTest, TheEyeAlarmsTheHunterOnlyWhenItsRayMeetsThePlayer) {
  struct Case {
    const char* what;
    float distance;
    bool dead;
    bool wall;
    bool sees;
  };
  const Case cases[] = {
      {"in front, 8", 8, false, false, true},
      {"beyond the ray, 21", 21, false, false, false},
      {"eye dead", 8, true, false, false},
      {"a wall between", 8, false, true, false},
  };
  for (const Case& c : cases) {
    Room r(Kind::First, !c.dead);
    r.agent().isStopped = true;
    // Set beforehand so that the alarm's second effect shows: a sighting must end a running
    // search, and without one the search must go on.
    r.ai->monsterSearch = true;
    if (c.wall) {
      SceneObject& wall = r.w.object("Wall");
      // Centred 1.5 above the hunter's position and 3 high, the wall reaches from that height up
      // to 3 above it.
      wall.setPosition(r.hunter->position() + Vec3(0, 1.5f, 4));
      r.w.add<BoxCollider>(wall).size = {4, 3, 0.2f};
    }
    r.playerAhead(c.distance);
    r.w.step();
    EXPECT_EQ(r.ai->seePlayer, c.sees) << c.what;
    EXPECT_EQ(r.ai->monsterSearch, !c.sees) << c.what;
    EXPECT_EQ(r.w.logged("See the Player"), c.sees) << c.what;
  }
}

}  // namespace
}  // namespace hm
