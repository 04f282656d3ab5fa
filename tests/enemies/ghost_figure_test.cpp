// The ghost's figure: the walk while her mover chases, at her speed over the ground;
// standing still when she stops; the drain's stare held until she moves again; a
// figure without a mover playing its appear clip each time it is shown.
#include <gtest/gtest.h>

#include "enemies/ghost_figure.h"
#include "enemies/npc_movement.h"
#include "health/player_health_own.h"
#include "platform/anim/animation_player.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "world/trigger_end_stair.h"
#include "support/clips.h"
#include "support/ghost_room.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

struct Figure : test::GhostRoom {
  Animation* anim = nullptr;
  GhostFigure* figure = nullptr;

  Figure() {
    anim = ghost->getComponent<Animation>();
    anim->addClip(test::loopClip("walk"));
    anim->addClip(test::loopClip("idle"));
    figure = &ghost->addComponent<GhostFigure>();
    figure->mover = npc;
    figure->maxWalkSpeed = 10;  // the room's ghost is faster than the house's
  }
  float groundSpeed() const {
    const Vec3 v = ghost->getComponent<Rigidbody>()->velocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
  }
};

TEST(GhostFigureTest, WalksAtHerSpeedWhileSheChasesStaresWhenSeenAndWalksAgainWhenHeLooksAway) {
  Figure f;
  f.w.step();
  f.place({0, 1, -10}, 180, {0, 1.1f, 12});  // he looks away: she closes in
  f.w.stepSeconds(1.5);
  ASSERT_EQ(f.figure->mover->myState, NPC::Chasing);
  EXPECT_TRUE(f.anim->isPlaying("walk"));
  EXPECT_FALSE(f.anim->isPlaying("idle"));
  ASSERT_GT(f.groundSpeed(), 1);
  EXPECT_NEAR(f.anim->state("walk")->speed(), f.groundSpeed() / f.figure->walkClipSpeed, 0.05f);

  // Seen in the middle band: she stops dead, the drain's stare plays and is held.
  f.place({0, 1, -10}, 0, {0, 1.1f, 0});
  f.w.step();
  EXPECT_TRUE(f.anim->isPlaying("Attack"));
  f.w.stepSeconds(3);
  EXPECT_EQ(f.figure->mover->myState, NPC::Idle);
  EXPECT_TRUE(f.anim->isPlaying("Attack"));
  EXPECT_FALSE(f.anim->isPlaying("walk"));
  EXPECT_FALSE(f.anim->isPlaying("idle"));
  EXPECT_EQ(f.anim->state("Attack")->wrapMode(), WrapMode::ClampForever);

  // He looks away: she is parked and chases again, walking; the stare fades out.
  f.player->setEulerAngles({0, 180, 0});
  f.w.stepSeconds(1);
  EXPECT_EQ(f.figure->mover->myState, NPC::Chasing);
  EXPECT_TRUE(f.anim->isPlaying("walk"));
  EXPECT_FALSE(f.anim->isPlaying("Attack"));
}

TEST(GhostFigureTest, UnseenAndCloserThanHerStandingDistanceSheStandsIdle) {
  Figure f;
  f.w.step();
  f.place({0, 1, -10}, 180, {0, 1.1f, -8.8f});  // behind his back, 1.2 m away
  f.w.stepSeconds(0.5);
  EXPECT_EQ(f.figure->mover->myState, NPC::Idle);
  EXPECT_TRUE(f.anim->isPlaying("idle"));
  EXPECT_FALSE(f.anim->isPlaying("walk"));
}

TEST(GhostFigureTest, WalkClipSpeedFollowsTheGroundSpeedWithinItsLimits) {
  GhostFigure g;  // walkClipSpeed 0.87, limits 0.25 .. 2
  const struct {
    float ground, clip;
  } cases[] = {{0, 0.25f}, {0.1f, 0.25f}, {0.87f, 1}, {1.305f, 1.5f}, {1.74f, 2}, {6, 2}};
  for (const auto& c : cases) EXPECT_NEAR(g.walkSpeedFor(c.ground), c.clip, 1e-4f) << "ground speed " << c.ground;
}

TEST(GhostFigureTest, WithoutAMoverItPlaysItsAppearClipEachTimeItIsShownThenRests) {
  TestWorld w;
  SceneObject& o = w.object("Stair Ghost");
  o.setActive(false);
  Animation& a = o.addComponent<Animation>();
  a.playAutomatically = false;
  a.addClip(test::loopClip("turnaround"));
  a.addClip(test::loopClip("idle"));
  GhostFigure& g = o.addComponent<GhostFigure>();
  g.appearClip = "turnaround";
  g.restClip = "idle";
  w.step();
  EXPECT_FALSE(a.isPlaying());

  for (int shown = 0; shown < 2; ++shown) {
    o.setActive(true);
    w.step(2);
    EXPECT_TRUE(a.isPlaying("turnaround")) << "shown " << shown;
    EXPECT_FALSE(a.isPlaying("idle"));
    w.stepSeconds(1.2);
    EXPECT_FALSE(a.isPlaying("turnaround")) << "shown " << shown;
    EXPECT_TRUE(a.isPlaying("idle"));
    o.setActive(false);
    w.step();
  }

  // With no rest clip the appear clip keeps its last pose.
  g.restClip.clear();
  o.setActive(true);
  w.stepSeconds(2);
  EXPECT_TRUE(a.isPlaying("turnaround"));
  EXPECT_EQ(a.state("turnaround")->wrapMode(), WrapMode::ClampForever);
}

// A figure removed while shown (a scare's clean-up) plays out its last frame quietly:
// its animation player is already on its way out with it.
TEST(GhostFigureTest, AFigureRemovedWhileShownSaysNothingOfItsAnimationPlayer) {
  TestWorld w;
  SceneObject& o = w.object("Crawl Stop");
  o.setActive(false);
  Animation& a = o.addComponent<Animation>();
  a.playAutomatically = false;
  a.addClip(test::loopClip("GhostCrawlEnd"));
  o.addComponent<GhostFigure>().appearClip = "GhostCrawlEnd";
  w.step();
  o.setActive(true);
  w.step(2);
  ASSERT_TRUE(a.isPlaying("GhostCrawlEnd"));
  w.engine().destroy(o);  // gone at the end of the next frame
  w.step();
  EXPECT_EQ(w.engine().findAny("Crawl Stop"), nullptr);
  for (const std::string& line : w.logLines()) EXPECT_EQ(line.find("has no Animation"), std::string::npos) << line;
}

// The house's three figures are instances of one model; none of its nodes may
// answer the scene's lookups of the ghost by name (a mesh node called "Hollowmay"
// once took the death sequence's "hide the ghost" and hid the figure over the player).
TEST(GhostFigureTest, TheHouseNamesTheGhostItselfNotAPartOfAFigure) {
  TestWorld w{test::shippedContent()};
  ASSERT_EQ(w.loadListed("Scene1"), "");
  SceneObject* ghost = w.engine().findAny("Hollowmay");
  ASSERT_NE(ghost, nullptr);
  EXPECT_NE(ghost->getComponent<NPCMovement>(), nullptr);
  auto* health = w.engine().findAny("Player")->getComponent<PlayerHealthOwn>();
  EXPECT_EQ(health->stopGhost.get(), ghost);
  EXPECT_EQ(health->target.get(), ghost);
  EXPECT_EQ(w.engine().findAny("StairEnd")->getComponent<triggerEndStair>()->Hollowmay.get(), ghost);
  for (const char* figure : {"Hollowmay/Figure", "HollowmayOverPlayer/Figure", "HollowmayStair/Figure"}) {
    SceneObject* f = w.engine().findAny(figure);
    ASSERT_NE(f, nullptr) << figure;
    auto* skin = f->getComponentInChildren<SkinnedMeshRenderer>(true);
    ASSERT_NE(skin, nullptr) << figure;
    EXPECT_NE(skin->object().name(), "Hollowmay") << figure;
    EXPECT_LE(skin->joints.size(), 32u) << figure;
    for (const char* clip : {"idle", "walk", "turnaround", "reach", "Attack"})
      EXPECT_NE(f->getComponent<Animation>()->state(clip), nullptr) << figure << " " << clip;
  }
}

}  // namespace
}  // namespace hm
