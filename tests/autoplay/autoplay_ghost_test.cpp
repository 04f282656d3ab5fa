// Keeping the view off the ghost in the shipped ghost room. The player keeps trying
// to turn towards her; the ghost watch lets him turn only where she stays out of
// his view cone, so she never sees him and his health stays full. When she is in
// view from the start, he looks away at once: the sighting ends within a few
// frames and costs little health. And the turn it allows never sweeps through her.
#include <gtest/gtest.h>

#include <cmath>
#include "enemies/npc_movement.h"
#include "health/player_health_own.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "autoplay/angles.h"
#include "autoplay/fingers.h"
#include "autoplay/ghost_watch.h"
#include "autoplay/pilot.h"
#include "autoplay/rig.h"
#include "autoplay/autoplay_support.h"

namespace hm {
namespace {

using namespace autoplay;
using test::TestWorld;

struct HauntedRoom {
  TestWorld w{test::shippedContent()};
  Rig rig;
  Fingers fingers;
  GhostWatch watch;
  SceneObject* ghost = nullptr;
  int sightedFrames = 0;

  HauntedRoom() {
    EXPECT_EQ(w.loadListed("GhostRoom"), "");
    w.step(2);
    rig = findRig(w.engine());
    ghost = w.engine().find("Hollowmay");
  }
  const NPCMovement& npc() { return *ghost->getComponent<NPCMovement>(); }
  float health() { return rig.health->health; }

  // Frames of wanting to face `wanted`, turning only as the ghost watch allows.
  void seek(float wanted, int frames) {
    for (int f = 0; f < frames; ++f) {
      const Pose p = *poseOf(w.engine(), rig);
      watch.observe(w.engine(), *rig.player);
      Controls c;
      c.yaw = std::clamp(watch.turnTowards(p.heading, wanted), -p.turnPerFrame, p.turnPerFrame);
      fingers.beginFrame();
      steer(w.engine(), rig, c, fingers);
      w.engine().setRawInput(fingers.report());
      w.engine().frame(test::kFrame);
      if (npc().hasPlayedSeenSound || npc().hasPlayedSeenSoundFar) ++sightedFrames;
    }
  }
};

TEST(AutoplayGhost, NeverLooksAtHerWhileTryingTo) {
  HauntedRoom room;
  // She stands straight ahead just beyond her middle band, and comes closer while unseen.
  room.ghost->setPosition(room.rig.player->position() + Vec3(0, 0.1f, 15));
  room.w.step(1);
  room.seek(0, 60 * 12);
  EXPECT_EQ(room.sightedFrames, 0);
  EXPECT_FLOAT_EQ(room.health(), 100);
  EXPECT_LT(distance(room.ghost->position(), room.rig.player->position()), 6.0f);  // she did come
}

TEST(AutoplayGhost, LooksAwayWhenSeen) {
  HauntedRoom room;
  // She appears five metres in front of him: seen at once, in her near band.
  room.ghost->setPosition(room.rig.player->position() + Vec3(0, 0.1f, 5));
  room.w.step(2);
  ASSERT_TRUE(room.npc().hasPlayedSeenSound);
  room.sightedFrames = 0;
  room.seek(headingOf(room.rig.player->forward()), 60 * 3);
  EXPECT_LE(room.sightedFrames, 20);
  EXPECT_GT(room.health(), 96);
  EXPECT_FALSE(room.npc().hasPlayedSeenSound);
}

TEST(AutoplayGhost, TurnsTheWayThatDoesNotSweepThroughHer) {
  HauntedRoom room;
  // She stands 8 m away at heading 30; facing 100, wanting -40: the short way (left,
  // through 30) would pass her, so the watch turns right, the long way round.
  room.ghost->setPosition(room.rig.player->position() + headingDirection(30) * 8.0f + Vec3(0, 0.1f, 0));
  room.w.step(1);
  room.watch.observe(room.w.engine(), *room.rig.player);
  EXPECT_FALSE(room.watch.safe(30));
  EXPECT_FALSE(room.watch.safe(30 + 36));
  EXPECT_TRUE(room.watch.safe(100));
  EXPECT_GT(room.watch.turnTowards(100, -40), 0);
  EXPECT_NEAR(room.watch.turnTowards(100, -40), 360 - 140, 1);
  // Wanting to look right at her: as near as her cone allows, from either side.
  const float stop = 100 + room.watch.turnTowards(100, 30);
  EXPECT_TRUE(room.watch.safe(stop));
  EXPECT_NEAR(std::fabs(deltaAngle(30, stop)), 36.9f + GhostWatch::kMarginDegrees, 2.0f);
}

}  // namespace
}  // namespace hm
