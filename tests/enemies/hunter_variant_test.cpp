// The variant hunter AIfollow2 where it differs: its sight ray that tells doors and
// wardrobes, the waypoint distances, its search that ends only unseen, its attack.
#include <gtest/gtest.h>

#include <string>

#include "enemies/ai_follow.h"
#include "platform/anim/animation_player.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "support/hunter_room.h"

namespace hm {
namespace {

using test::HunterRoom;
using Kind = HunterRoom::Kind;

// The eye is flagged dead and the agent stopped, so `seePlayer` and the hunter's place stay as a
// test sets them until the hunter's own logic changes them.
struct StillRoom : HunterRoom {
  explicit StillRoom(Kind kind = Kind::Variant) : HunterRoom(kind) {
    w.step();
    eye->robotIsDead = true;
    hunter->getComponent<NavMeshAgent>()->isStopped = true;
  }
  // The hunter at the origin looking along +Z, the player `d` behind it.
  void standAtOrigin(float playerBehind) {
    // Keeps the height the hunter has after the first step; only its place on the floor is chosen.
    const float y = hunter->position().y;
    place({0, y, 0}, 0, {0, y, -playerBehind});
  }
};

TEST(HunterVariantSightTest, ItsRayTellsThePlayerDoorsAndWardrobesApart) {
  struct Case {
    const char* tag;
    bool seen;
    // Since all begin true, a true here may simply have been left alone, while a false means the
    // frame cleared it. A closed door clears `player` alone; an untagged obstacle clears all four.
    bool player, open, closed, wardrobe;  // the flags after the frame (all on before)
    const char* line;
  };
  const Case cases[] = {
      {"Player", true, true, false, false, true, ""},
      {"Player", false, false, false, false, false, ""},
      {"doorClosed", true, false, true, true, true, "See Door Closed"},
      {"doorClosed", false, false, true, true, true, ""},
      {"doorOpen", true, false, true, true, true, "See Door Open"},
      {"doorOpen", false, false, true, true, true, ""},
      {"garderob", true, false, false, false, true, "See Door Open"},
      {"garderob", false, false, false, false, false, ""},
      {"Untagged", true, false, false, false, false, ""},
  };
  for (const Case& c : cases) {
    StillRoom r;
    r.standAtOrigin(15);
    SceneObject& probe = r.w.object("Probe");
    probe.setTag(c.tag);
    // In the ray's way, 3 ahead at height 1.5, while the player stands 15 behind, where a ray cast
    // forward cannot meet him.
    probe.setPosition({0, 1.5f, 3});
    r.w.add<BoxCollider>(probe).size = {2, 2, 0.2f};
    // The probe was placed and sized between steps, so physics has to take over its pose before
    // the ray is cast.
    PhysicsWorld::of(r.w.engine()).syncTransforms();
    WaypointHunter& ai = *r.ai;
    ai.seePlayer = c.seen;
    ai.PlayerVisible = ai.DoorOpenVisible = ai.DoorClosedVisible = ai.garderobVisible = true;
    r.w.log().clearCaptured();
    r.w.step();
    const std::string what = std::string(c.tag) + (c.seen ? ", seen" : ", unseen");
    EXPECT_EQ(ai.PlayerVisible, c.player) << what;
    EXPECT_EQ(ai.DoorOpenVisible, c.open) << what;
    EXPECT_EQ(ai.DoorClosedVisible, c.closed) << what;
    EXPECT_EQ(ai.garderobVisible, c.wardrobe) << what;
    // Both lines are checked in every case, so a row expecting "See Door Closed" also fails if
    // "See Door Open" is logged.
    for (const char* line : {"See Door Closed", "See Door Open"})
      EXPECT_EQ(r.w.logged(line), std::string(c.line) == line) << what << ": " << line;
  }
}

TEST(HunterVariantWaypointTest, TheTwoKindsStandAndWalkOnAtTheirOwnDistances) {
  struct Case {
    const char* what;
    Kind kind;
    float fromWaypoint;
    bool arriving;  // else leaving
    bool searching;
    const char* line;
    bool logs;
  };
  // Each pair shares its place and state, so the kind alone makes the difference: at 2.2 only the
  // variant logs "15", and at 2.7 while searching only the variant logs "16".
  const Case cases[] = {
      {"first kind at 2.2: not yet there", Kind::First, 2.2f, true, false, "15", false},
      {"variant at 2.2: there", Kind::Variant, 2.2f, true, false, "15", true},
      {"first kind leaving while searching", Kind::First, 2.7f, false, true, "16", false},
      {"variant leaving while searching: only hiding holds it", Kind::Variant, 2.7f, false, true, "16", true},
  };
  for (const Case& c : cases) {
    StillRoom r(c.kind);
    WaypointHunter& ai = *r.ai;
    SceneObject& nav5 = *r.w.engine().findAny("Nav5");
    const float y = r.hunter->position().y;
    // Short of Nav5 on its -Z side, so the hunter, facing +Z, has the waypoint straight ahead.
    r.place({nav5.position().x, y, nav5.position().z - c.fromWaypoint}, 0, {0, y, -15});
    ai.target = &nav5;
    ai.timer = 0;
    // An arriving hunter has both flags on, a leaving one has both off.
    ai.timerOnOff = c.arriving;
    ai.waypointStop = c.arriving;
    ai.monsterSearch = c.searching;
    r.w.log().clearCaptured();
    r.w.step();
    EXPECT_EQ(r.w.logged(c.line), c.logs) << c.what << ":\n" << r.log();
  }
}

// The player is seen for one step before he hides, so the search begins out of a hunt. The clock
// is read after the step that follows the hiding.
struct VariantHiding : StillRoom {
  VariantHiding() {
    const float y = hunter->position().y;
    place({0, y, 0}, 0, {0, y, 8});
    ai->seePlayer = true;
    w.step();
    ai->playerHiding = true;
    w.step();
    hiddenAt = w.engine().time().time();
  }
  // Takes a moment since the hiding, not a span: from 3.9, stepTo(4.1) advances 0.2 s. Working
  // from the clock keeps rounding from adding up over several calls, and the moments must rise.
  void stepTo(double sinceHiding) { w.stepSeconds(hiddenAt + sinceHiding - w.engine().time().time()); }
  double hiddenAt = 0;
};

TEST(HunterVariantSearchTest, ItIdlesAfterFourSecondsAndGivesUpAfterTenOnlyWhenItDoesNotSeeHim) {
  for (bool seenAtTheEnd : {false, true}) {
    VariantHiding r;
    const char* what = seenAtTheEnd ? "seen at the end" : "unseen";
    EXPECT_TRUE(r.w.logged("1")) << what;
    EXPECT_TRUE(r.w.logged("HIDING!!")) << what;
    EXPECT_TRUE(r.ai->monsterSearch) << what;
    r.stepTo(3.9);
    EXPECT_TRUE(r.ai->seePlayer) << what;
    r.stepTo(4.1);
    EXPECT_FALSE(r.ai->seePlayer) << what;
    EXPECT_FLOAT_EQ(r.agentSpeed(), 0) << what;
    EXPECT_TRUE(r.playing("Body", "idle")) << what;
    if (seenAtTheEnd) {
      r.stepTo(9.5);
      // Put back by hand after the search dropped it at four seconds, in time for the decision at
      // ten.
      r.ai->seePlayer = true;
    }
    r.stepTo(10.1);
    EXPECT_EQ(r.ai->monsterSearch, seenAtTheEnd) << what;
    EXPECT_TRUE(r.ai->playerHiding) << what << ": the variant leaves the flag to the volume";
    EXPECT_EQ(r.w.logged("Stop Follow Player"), !seenAtTheEnd) << what;
  }
}

TEST(HunterVariantAttackTest, EveryAttackRoarsAndStrikesAtItsOwnSpeed) {
  StillRoom r;
  // Keeps the agent from turning the hunter, which stays facing +Z with the player 1.2 straight
  // ahead.
  r.hunter->getComponent<NavMeshAgent>()->updateRotation = false;
  const float y = r.hunter->position().y;
  r.place({0, y, 0}, 0, {0, y, 1.2f});
  r.ai->seePlayer = true;
  r.w.step();
  EXPECT_TRUE(r.w.logged("17"));
  EXPECT_FLOAT_EQ(r.hunter->getComponent<NavMeshAgent>()->speed, 3.2f) << "the variant's hunt speed";
  r.w.stepSeconds(0.2);
  EXPECT_TRUE(r.playing("Body", "attack"));
  EXPECT_FLOAT_EQ(r.hunter->findChild("Body")->getComponent<Animation>()->state("attack")->speed(), 1.5f);
  EXPECT_EQ(r.w.loggedCount("Attack Player"), 1);
  EXPECT_EQ(r.started("Roar2"), 1);
  // He steps back out of reach and comes close again: a second attack, a second roar.
  r.player->setPosition({0, y, 6});
  // The hunter needs a step with him at 6 to find him out of reach; without it the two moves would
  // cancel out and no second attack would be due.
  r.w.step();
  r.player->setPosition({0, y, 1.2f});
  r.w.stepSeconds(0.2);
  EXPECT_EQ(r.w.loggedCount("Attack Player"), 2);
  EXPECT_EQ(r.started("Roar2"), 2);
}

}  // namespace
}  // namespace hm
