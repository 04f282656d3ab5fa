// The second ghost in the WraithHouse fixture: what she does differently from the
// roaming ghost. Her height is held, the view cone alone makes her seen (walls do not
// hide her) while the sight lines decide the hurt, she drains the blood health at its
// own rate, is parked inside her rectangle, and first comes back behind the player
// after 25 s, standing on "House" floors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "support/wraith_house.h"

namespace hm {
namespace {

using test::kFrame;
using test::WraithHouse;

float flatDistance(Vec3 a, Vec3 b) { return hm::distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z)); }

TEST(WraithHeightTest, HeldEveryFrameSoSheNeitherClimbsNorFalls) {
  WraithHouse h;
  h.w.step();
  h.place(0, -10, 180, 0, 10);  // he looks away from her
  h.w.engine().findAny("Floor")->setActive(false);  // nothing under her
  h.wraith->setPosition({0, 9, 10});
  Rigidbody& body = *h.wraith->getComponent<Rigidbody>();
  float lowest = 100, highest = -100;
  for (int i = 0; i < 600; ++i) {
    h.w.step();
    lowest = std::min(lowest, h.wraith->position().y);
    highest = std::max(highest, h.wraith->position().y);
  }
  EXPECT_FLOAT_EQ(lowest, WraithMovement::kHeight);
  EXPECT_FLOAT_EQ(highest, WraithMovement::kHeight);
  // Gravity must not build up a fall between frames (ten seconds of it is 98 m/s).
  EXPECT_GT(body.velocity().y, -0.5f);
}

TEST(WraithHuntTest, UnseenSheClosesInOnHouseFloorsAndTheBloodRefills) {
  WraithHouse h;
  h.w.step();
  h.place(0, -10, 180, 0, 10);
  h.health->Tempohealth = 50;
  h.health->healthFull = false;
  h.health->health = 80;  // hurt: the blood refill is not blocked
  const float start = hm::distance(h.player->position(), h.wraith->position());
  h.w.stepSeconds(3);
  EXPECT_TRUE(h.mover->isGrounded);
  EXPECT_EQ(h.mover->myState, NPCS::Chasing);
  EXPECT_LT(hm::distance(h.player->position(), h.wraith->position()), start - 3);
  EXPECT_NEAR(h.health->Tempohealth, 50 + 10 * 3, 0.5f);
  EXPECT_EQ(h.health->health, 80);
  // What looks for the roaming ghost's mover on her object (the hunter's switch) finds hers.
  EXPECT_EQ(h.wraith->getComponent<NPCMovement>(), h.mover);
}

// The inner wall (tagged "House") stands between x = -11 and -5 at z = 0.
TEST(WraithSightTest, TheViewConeAloneMakesHerSeenTheSightLinesDecideTheHurt) {
  struct Case {
    const char* what;
    float x, z, yaw, wx, wz;
    bool visible;
    NPCS state;
    bool hurt;
  };
  const Case cases[] = {
      {"near band, clear", 0, -2.5f, 0, 0, 2, true, NPCS::Idle, true},
      {"middle band, clear", 0, -5, 0, 0, 4, true, NPCS::Idle, true},
      {"near band, wall between", -8, -2.5f, 0, -8, 2, true, NPCS::Chasing, false},
      {"middle band, wall between", -8, -5, 0, -8, 4, true, NPCS::Chasing, false},
      {"middle band, he looks away", 0, -5, 180, 0, 4, false, NPCS::Chasing, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WraithHouse h;
    h.mover->moveSpeed = 0;
    h.w.step();
    h.place(c.x, c.z, c.yaw, c.wx, c.wz);
    h.w.step();
    EXPECT_EQ(h.mover->isVisible, c.visible);
    EXPECT_EQ(h.mover->myState, c.state);
    h.w.stepSeconds(0.5);
    if (c.hurt) {
      // One frame's drain at the health's own rate on every frame, whatever the band
      // (her killTime of 99 plays no part).
      EXPECT_NEAR(h.health->health, 100 - 10 * (0.5f + 2 * kFrame), 0.25f);
      EXPECT_NEAR(h.health->Tempohealth, h.health->health, 0.01f);
    } else {
      EXPECT_EQ(h.health->health, 100);
    }
  }
}

TEST(WraithSightTest, FarBandAClearLineStopsHerAWallKeepsHerAsSheWas) {
  struct Case {
    const char* what;
    float x, wx;
    NPCS before;
    bool logged;
  };
  const Case cases[] = {
      {"clear line", 0, 0, NPCS::Chasing, true},
      {"wall between, she was standing", -8, -8, NPCS::Idle, false},
      {"wall between, she was chasing", -8, -8, NPCS::Chasing, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WraithHouse h;
    h.w.step();
    h.place(c.x, -15, 0, c.wx, 4);  // 19 m: the far band
    h.mover->myState = c.before;
    const int logged = h.w.loggedCount("See the Player!!");
    h.w.step();
    EXPECT_TRUE(h.mover->isVisible);
    EXPECT_EQ(h.mover->myState, c.logged ? NPCS::Idle : c.before);
    EXPECT_EQ(h.w.loggedCount("See the Player!!") - logged, c.logged ? 1 : 0);
    h.w.stepSeconds(1);
    EXPECT_EQ(h.health->health, 100);
    if (c.before == NPCS::Idle) EXPECT_LT(flatDistance(h.wraith->position(), {c.wx, 0, 4}), 0.05f);
  }
}

TEST(WraithSightTest, ASightingSoundsOnceAndLookingAwayParksHerInsideTheRectangle) {
  WraithHouse h;
  h.w.step();
  h.place(0, -5, 0, 0, 4);  // middle band
  h.w.stepSeconds(0.5);
  EXPECT_TRUE(h.w.logged("Max"));
  EXPECT_EQ(h.sounds("WraithSightedFar"), 1);
  EXPECT_EQ(h.sounds("WraithSighted"), 0);

  h.player->setEulerAngles({0, 180, 0});
  h.w.step();
  const Vec3 p = h.wraith->position();
  EXPECT_GE(p.x, 15);
  EXPECT_LE(p.x, 17);
  EXPECT_GE(p.z, 15);
  EXPECT_LE(p.z, 17);
  EXPECT_FALSE(h.mover->hasPlayedSeenSoundFar);

  h.place(0, -2.5f, 0, 0, 2);  // near band: its own sound, once
  h.w.stepSeconds(0.5);
  EXPECT_TRUE(h.w.logged("Middle"));
  EXPECT_EQ(h.sounds("WraithSighted"), 1);
}

TEST(WraithParkingTest, TheParkingPointIsDrawnInsideTheRectangleEvenWithItsEndsSwapped) {
  struct Case {
    const char* what;
    float xmin, xmax, zmin, zmax;
  };
  const Case cases[] = {{"in order", 15, 17, -6, -2}, {"x swapped", 17, 15, -6, -2}, {"both swapped", 17, 15, -2, -6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WraithHouse h;
    h.w.step();
    h.mover->teleportPositionXmin = c.xmin;
    h.mover->teleportPositionXmax = c.xmax;
    h.mover->teleportPositionZmin = c.zmin;
    h.mover->teleportPositionZmax = c.zmax;
    h.mover->teleportPositionY = 2.5f;
    float loX = 100, hiX = -100, loZ = 100, hiZ = -100;
    for (int i = 0; i < 200; ++i) {
      h.mover->Teleportaway();
      const Vec3 p = h.wraith->position();
      EXPECT_EQ(p.y, 2.5f);
      loX = std::min(loX, p.x), hiX = std::max(hiX, p.x);
      loZ = std::min(loZ, p.z), hiZ = std::max(hiZ, p.z);
    }
    EXPECT_GE(loX, 15);
    EXPECT_LE(hiX, 17);
    EXPECT_GE(loZ, -6);
    EXPECT_LE(hiZ, -2);
    EXPECT_GT(hiX - loX, 1.5f);  // drawn over the whole span, not pinned to an end
    EXPECT_GT(hiZ - loZ, 3);
  }
}

TEST(WraithTeleportTest, FirstReappearanceAfterTwentyFiveSeconds) {
  WraithHouse h;
  h.mover->moveSpeed = 0;
  h.w.step();
  auto away = [&] { h.place(0, -5, 90, -15, 15); };  // he looks along +X
  away();
  const Vec3 behind{-2, 0, -5};
  h.w.stepSeconds(24.9 - h.w.engine().time().time());
  EXPECT_GT(flatDistance(h.wraith->position(), behind), 5);
  h.w.stepSeconds(0.2);
  EXPECT_LT(flatDistance(h.wraith->position(), behind), 0.05f);
  EXPECT_FLOAT_EQ(h.wraith->position().y, WraithMovement::kHeight);
}

TEST(WraithTeleportTest, SheStandsOnHouseFloorsRaisedByTeleportPositionY) {
  struct Case {
    const char* what;
    float x, z, yaw;
    bool moves;
  };
  // The stone patch (tagged "Terrain") covers x and z from 10 to 14.
  const Case cases[] = {{"House floor behind him", 0, -5, 90, true},
                        {"a Terrain patch behind him", 12, 14, 0, false},
                        {"he looks at her", 0, -5, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WraithHouse h;
    h.w.step();
    h.mover->teleportPositionY = 0.5f;
    h.place(c.x, c.z, c.yaw, 0, 0);
    const Vec3 before = h.wraith->position();
    h.mover->TeleportEnemy();
    const Vec3 after = h.wraith->position();
    if (!c.moves) {
      EXPECT_EQ(after, before);
      continue;
    }
    EXPECT_NEAR(after.x, -2, 0.01f);
    EXPECT_NEAR(after.z, -5, 0.01f);
    EXPECT_NEAR(after.y, WraithHouse::kFloorTop + 0.5f, 0.01f);
  }
}

}  // namespace
}  // namespace hm
