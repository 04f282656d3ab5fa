// The enemy switches in the HunterRoom fixture: the volumes that take a ghost out of
// play while the blood screen recovers, the volume that holds the ghost off until the
// player has the school photo, the door that opens for the hunter, the spider's walk.
#include <gtest/gtest.h>

#include "enemies/enemy_switches.h"
#include "health/player_health.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "support/clips.h"
#include "support/hunter_room.h"
#include "world/pick_up_object.h"

namespace hm {
namespace {

using test::HunterRoom;

// A trigger volume at `at`, away from where the room's things stand.
template <class T>
T& volume(HunterRoom& r, Vec3 at) {
  // The trigger box is complete before T is added, so T joins an object that already has its
  // volume. The caller sets T's references afterwards, before the first step that should use them.
  SceneObject& o = r.w.object("Volume");
  o.setPosition(at);
  auto& box = r.w.add<BoxCollider>(o);
  box.isTrigger = true;
  box.size = {2, 3, 2};
  return r.w.add<T>(o);
}

// A HunterRoom with the hunter out of play. The health and scare pointers are borrowed from
// objects the room owns, so they are good only as long as the room is.
struct SwitchRoom : HunterRoom {
  SwitchRoom() {
    w.step();
    eye->robotIsDead = true;
    hunter->setActive(false);  // the switches here work without it
    health = player->getComponent<PlayerHealth>();
    scare = w.engine().findAny("ScreenSound")->getComponent<AudioSource>();
  }
  // Hands the new position to the physics world at once. The volume's reaction is looked for only
  // after a following step, so step between a move and the checks on it.
  void movePlayer(Vec3 p) {
    player->setPosition(p);
    PhysicsWorld::of(w.engine()).syncTransforms();
  }
  PlayerHealth* health;
  AudioSource* scare;
};

// With the 2 x 3 x 2 box centred here, the volume spans x 9 to 11, y 0 to 3 and z -11 to -9.
// kInside is on its floor, and kOutside is 5 beyond its near face, well clear of a collider's
// radius.
constexpr Vec3 kVolumeAt{10, 1.5f, -10};
constexpr Vec3 kInside{10, 0, -10};
constexpr Vec3 kOutside{10, 0, -16};

TEST(EnemyTakenOutTest, EnteringSwitchesTheEnemyOffAndTheBloodRefillsUntilTheScareSoundIsSilent) {
  struct Case {
    const char* what;
    bool ghost;  // DeactivateHollowmay, else DeactivateWraith
    float health;
    float scareVolume;
    // The scare sound falls by 0.2 a second, so from 0.5 it is silent after 2.5 s; the added 0.1
    // is slack. The cases that should end at once are given in frames instead.
    double endsWithin;  // seconds after entering
  };
  const Case cases[] = {
      {"ghost, scare sound fading out", true, 50, 0.5f, 2.5 + 0.1},
      {"second ghost, scare sound fading out", false, 50, 0.5f, 2.5 + 0.1},
      {"scare sound already silent: one step", true, 50, 0, 1.5 * test::kFrame},
      // A refill does nothing at full health, so the sound would never fall silent.
      {"full health", true, 100, 0.5f, 2.5 * test::kFrame},
  };
  for (const Case& c : cases) {
    SwitchRoom r;
    // The two components name their ghost field and parking point differently. The rest of the
    // test goes through the shared base, so both must meet the same checks.
    EnemyTakenOut* taker = nullptr;
    Vec3 parking;
    if (c.ghost) {
      auto& d = volume<DeactivateHollowmay>(r, kVolumeAt);
      d.hollowmay = r.ghost;
      parking = DeactivateHollowmay::kParking;
      taker = &d;
    } else {
      auto& d = volume<DeactivateWraith>(r, kVolumeAt);
      d.wraith = r.ghost;
      parking = DeactivateWraith::kParking;
      taker = &d;
    }
    taker->player = r.player;
    taker->soundEffect = r.w.engine().findAny("ScreenSound");
    while (r.health->health > c.health) r.health->HealthDecrease();  // blows of 25
    r.health->Tempohealth = 40;
    r.w.step();
    // Set after the step that follows the blows and right before the entry, so the fade starts
    // from the case's own value.
    r.scare->setVolume(c.scareVolume);
    r.movePlayer(kInside);
    r.w.step();
    const double entered = r.w.engine().time().time();
    EXPECT_FALSE(r.ghost->activeSelf()) << c.what;
    EXPECT_LT(distance(r.ghost->position(), parking), 1e-3f) << c.what;
    // Only DeactivateHollowmay raises this flag; the wraith's volume must leave it alone.
    EXPECT_EQ(r.health->hollowmayNotActive, c.ghost) << c.what;
    if (c.endsWithin > 1) {
      // Stops 0.2 s short of the bound, 2.4 s after entering: the sound has lost 0.48 of its 0.5,
      // so the recovery must still be on. Time already stepped since the entry is subtracted.
      r.w.stepSeconds(c.endsWithin - 0.2 - (r.w.engine().time().time() - entered));
      EXPECT_TRUE(taker->healthBack) << c.what;
    }
    r.w.stepSeconds(c.endsWithin - (r.w.engine().time().time() - entered));
    EXPECT_FALSE(taker->healthBack) << c.what;
    // Full health is left out because nothing is refilled there; the other cases must have risen
    // above the 40 set before entering.
    if (c.health < 100) EXPECT_GT(r.health->Tempohealth, 40) << c.what;
  }
}

// The recovery is started once and then crossed by a second entry. Parking has to happen on each
// entry, while the fade of the scare sound must carry on from where it was.
TEST(EnemyTakenOutTest, EnteredAgainWhileRecoveringTheGhostIsParkedAgainAndTheRefillGoesOn) {
  SwitchRoom r;
  auto& d = volume<DeactivateHollowmay>(r, kVolumeAt);
  d.hollowmay = r.ghost;
  d.player = r.player;
  d.soundEffect = r.w.engine().findAny("ScreenSound");
  r.health->HealthDecrease();
  r.w.step();
  r.scare->setVolume(1);
  r.movePlayer(kInside);
  r.w.stepSeconds(1);
  r.movePlayer(kOutside);
  r.w.step();
  // Brought back by hand, so that the checks below can only pass if the second entry parks her
  // again.
  r.ghost->setActive(true);
  r.ghost->setPosition({0, 1, 0});
  r.movePlayer(kInside);
  r.w.step();
  EXPECT_FALSE(r.ghost->activeSelf());
  EXPECT_LT(distance(r.ghost->position(), DeactivateHollowmay::kParking), 1e-3f);
  EXPECT_TRUE(d.healthBack);
  // With the first second and the single steps this passes the 5 s that a volume of 1 needs. A
  // second entry that put the sound back to 1 would still be recovering here.
  r.w.stepSeconds(4);  // from 1 at 0.2 a second
  EXPECT_FALSE(d.healthBack);
}

// Adds a separate ghost, with the "Hollowmay" tag and a collider of her own so that she can enter
// the volume too. The photo is just a flag on a PickUpObject, which the tests flip directly.
struct HoldRoom : SwitchRoom {
  HoldRoom() {
    SceneObject& g = w.object("Ghost");
    g.setTag("Hollowmay");
    g.setPosition({-10, 1, 10});
    w.add<SphereCollider>(g).radius = 0.4f;
    ghost2 = &g;
    SceneObject& p = w.object("PhotoCheck");
    photo = &w.add<PickUpObject>(p);
    hold = &volume<DisableandTeleportHollowmay>(*this, kVolumeAt);
    hold->hollowmay = ghost2;
    hold->player = player;
    hold->checkIfPlayerHavePhoto = &p;
    w.step();
  }
  void moveGhost(Vec3 p) {
    ghost2->setPosition(p);
    PhysicsWorld::of(w.engine()).syncTransforms();
  }
  SceneObject* ghost2;
  PickUpObject* photo;
  DisableandTeleportHollowmay* hold;
};

// Goes through the three states in one visit. The flag for the photo changes while the player is
// already inside, so the volume has to look at it during the stay and not only on entry.
TEST(HoldTheGhostOffTest, WithoutThePhotoSheIsHeldAwayWithItSheIsSwitchedOffUntilThePlayerLeaves) {
  HoldRoom r;
  r.movePlayer(kInside);
  r.w.step();
  EXPECT_TRUE(r.hold->HollowmayStand);
  // The entry step only marks the hold; her position is checked one step later.
  r.w.step();
  EXPECT_LT(distance(r.ghost2->position(), DisableandTeleportHollowmay::kHoldPoint), 1e-3f);
  EXPECT_TRUE(r.ghost2->activeSelf());
  // This is hollowmayInActive, a different flag from the hollowmayNotActive that the taking-out
  // volumes raise. It stays false while she is merely held away.
  EXPECT_FALSE(r.health->hollowmayInActive);

  r.photo->playerHaveSchoolPhoto = true;
  r.w.step();
  EXPECT_LT(distance(r.ghost2->position(), DisableandTeleportHollowmay::kParkPoint), 1e-3f);
  EXPECT_FALSE(r.ghost2->activeSelf());
  EXPECT_TRUE(r.health->hollowmayInActive);

  r.movePlayer(kOutside);
  r.w.step();
  EXPECT_FALSE(r.hold->HollowmayStand);
  EXPECT_TRUE(r.ghost2->activeSelf());
  EXPECT_FALSE(r.health->hollowmayInActive);
}

// Parking her moves her out of the volume, which could pass for the exit that ends the hold. Only
// the ghost is moved here, and half a second leaves time for that exit to arrive; she must stay
// switched off.
TEST(HoldTheGhostOffTest, TheGhostLeavingTheVolumeAsSheIsSwitchedOffDoesNotBringHerBack) {
  HoldRoom r;
  r.photo->playerHaveSchoolPhoto = true;
  r.moveGhost(kInside + Vec3(0, 1, 0));
  r.w.step();  // she enters
  r.w.stepSeconds(0.5);
  EXPECT_FALSE(r.ghost2->activeSelf());
  EXPECT_TRUE(r.hold->HollowmayStand);
  EXPECT_TRUE(r.health->hollowmayInActive);
}

// The door's clip starts only when the opener plays it, and its wrap mode decides whether it ever
// ends. The enemy begins outside with speed 2.2, the value the tests expect to get back.
struct DoorRoom : SwitchRoom {
  explicit DoorRoom(WrapMode wrap) {
    SceneObject& d = w.object("Door");
    door = &w.add<Animation>(d);
    door->playAutomatically = false;
    door->addClip(test::loopClip("OpenDoor"));
    door->state("OpenDoor")->setWrapMode(wrap);
    SceneObject& e = w.object("Spider");
    e.setTag("Enemy");
    e.setPosition(kOutside);
    w.add<SphereCollider>(e).radius = 0.3f;
    enemy = &w.add<NavMeshAgent>(e);
    enemy->speed = 2.2f;
    opener = &volume<EnemyOpenDoors>(*this, kVolumeAt);
    opener->doorAnimation = &d;
    opener->enemy = &e;
    w.step();
  }
  void moveEnemy(Vec3 p) {
    enemy->object().setPosition(p);
    PhysicsWorld::of(w.engine()).syncTransforms();
  }
  Animation* door;
  NavMeshAgent* enemy;
  EnemyOpenDoors* opener;
};

// Two things give the enemy its speed back: the door's clip ending, or the enemy leaving. A
// looping clip never ends, so an enemy that stays is still at 0 after 2 s. A speed of 3 set
// meanwhile must survive and not be replaced by the remembered 2.2.
TEST(EnemyOpenDoorsTest, TheEnemyStandsWhileTheDoorOpensAndWalksOnAtItsOwnSpeed) {
  struct Case {
    const char* what;
    WrapMode wrap;
    bool leaves;         // it is moved out of the volume after 0.5 s
    float ownSpeed;      // a speed something else gives it meanwhile (0: none)
    float speedAfter2s;
  };
  const Case cases[] = {
      {"the clip ends", WrapMode::Once, false, 0, 2.2f},
      {"a looping clip, it leaves", WrapMode::Loop, true, 0, 2.2f},
      {"a looping clip, it stays", WrapMode::Loop, false, 0, 0},
      {"it set its own speed meanwhile", WrapMode::Once, false, 3, 3},
  };
  for (const Case& c : cases) {
    DoorRoom r(c.wrap);
    r.moveEnemy(kInside);
    r.w.step();
    EXPECT_FLOAT_EQ(r.enemy->speed, 0) << c.what;
    r.w.stepSeconds(0.5);
    if (c.ownSpeed > 0) r.enemy->speed = c.ownSpeed;
    if (c.leaves) r.moveEnemy(kOutside);
    r.w.stepSeconds(1.5);
    EXPECT_FLOAT_EQ(r.enemy->speed, c.speedAfter2s) << c.what;
  }
}

// SpiderSpeed only sets the speed of "walk" and leaves starting it to others, while
// SpiderWalkSpeed also plays its clip. Neither player starts by itself, so a playing clip is the
// component's doing.
TEST(SpiderTest, TheSpiderWalksAtItsOwnClipSpeeds) {
  test::TestWorld w;
  SceneObject& a = w.object("SpiderA");
  Animation& fast = w.add<Animation>(a);
  fast.playAutomatically = false;
  fast.addClip(test::loopClip("walk"));
  w.add<SpiderSpeed>(a);
  SceneObject& b = w.object("SpiderB");
  Animation& move = w.add<Animation>(b);
  move.playAutomatically = false;
  move.addClip(test::loopClip("SpiderMove"));
  w.add<SpiderWalkSpeed>(b);
  w.step();
  EXPECT_FLOAT_EQ(fast.state("walk")->speed(), 2);
  EXPECT_FALSE(fast.isPlaying("walk"));
  EXPECT_TRUE(move.isPlaying("SpiderMove"));
  EXPECT_FLOAT_EQ(move.state("SpiderMove")->speed(), 1.5f);
}

}  // namespace
}  // namespace hm
