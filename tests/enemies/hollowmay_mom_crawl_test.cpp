// The mother's spring at the player, the volume that lets the baby and the ghost
// loose, and the end of the crawling ghost's attack.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/cameo_rig.h"
#include "enemies/crawl_attack.h"
#include "enemies/hollowmay_mom.h"
#include "health/health_rig.h"
#include "health/player_health.h"
#include "platform/core/time.h"
#include "player/fps_controller.h"

namespace hm {
namespace {

using test::CameoRoom;
using test::soundCount;

float angleBetween(Vec3 a, Vec3 b) {
  const float c = dot(normalize(a), normalize(b));
  return std::acos(std::clamp(c, -1.0f, 1.0f));
}

struct MomRig : CameoRoom {
  SceneObject& mom = figure("HollowmayMom", {"Take 001"});
  SceneObject& target = w.object("MomTarget");
  SeeHollowmayMom& see = player.addComponent<SeeHollowmayMom>();
  HollowmayMomAttack& attack = volume.addComponent<HollowmayMomAttack>();
  MomRig() {
    mom.setActive(false);
    target.setPosition({20, 0, 0});  // straight to the player's right, he looks down +Z
    see.player = &player;
    see.target = &target;
    see.hollowmayMomPopUp = &test::soundClip(w, "popup");
    attack.hollowmayMom = &mom;
    attack.playerScript = &player;
    w.step();
  }
};

TEST(HollowmayMomTest, SheSpringsOutThePlayerTurnsOneStepAndHerVolumeGoesAfterOnePointThreeSeconds) {
  MomRig r;
  EXPECT_FLOAT_EQ(r.mom.getComponent<Animation>()->state("Take 001")->speed(), 1.1f) << "set on the first frame";
  const Vec3 toMom = r.target.position() - Vec3{0, 0, 0};
  const CameoRoom::Watch volume(r.volume);
  r.enterUntil([&] { return r.mom.activeSelf(); });
  ASSERT_EQ(soundCount(r.w, "popup"), 1);
  EXPECT_EQ(test::started(r.w).back().position, (Vec3{20, 0, 0})) << "the pop-up sounds where she is";
  // One step of speed x the step's time of the way from facing +Z to facing her (the
  // volume fires in a physics step: 20 x 0.02, 0.4 of 90 degrees).
  const float quarter = 1.5708f, share = 20 * Time::kFixedDeltaTime;
  const float turned = angleBetween(r.player.forward(), axis::forward);
  EXPECT_NEAR(turned, share * quarter, 0.01f);
  EXPECT_NEAR(angleBetween(r.player.forward(), toMom), (1 - share) * quarter, 0.01f);
  r.after(0.5);
  EXPECT_NEAR(angleBetween(r.player.forward(), axis::forward), turned, 1e-4) << "a single step, no continuing turn";
  r.after(0.7);
  EXPECT_TRUE(volume.there());
  r.after(0.15);
  EXPECT_FALSE(volume.there());
  EXPECT_TRUE(r.mom.activeSelf());
}

TEST(HollowmayMomTest, TheBabyAndTheGhostAreLetLooseAndTheHealthToldSheIsActive) {
  CameoRoom r;
  SceneObject& baby = r.w.object("Baby");
  SceneObject& ghost = r.w.object("Hollowmay");
  baby.setActive(false);
  ghost.setActive(false);
  PlayerHealth& health = r.player.addComponent<PlayerHealth>();
  health.hollowmayNotActive = true;
  health.setEnabled(false);  // its own frame work needs the whole player; not wanted here
  auto& c = r.volume.addComponent<ActivateBabyAndHollowmay>();
  c.baby = &baby;
  c.hollowmay = &ghost;
  c.player = &r.player;
  r.enterUntil([&] { return ghost.activeSelf(); });
  EXPECT_TRUE(baby.activeSelf());
  EXPECT_FALSE(health.hollowmayNotActive);
}

// The crawl's end on the hunted player's rig: his mover, the touch area, the face,
// the black flash, the ghost.
struct CrawlRig : test::HunterHealthRig {
  SceneObject& attackFigure = w.object("CrawlAttack");
  SceneObject& black = w.object("BlackScreen");
  SceneObject& crawlFace = w.object("CrawlFace");
  SceneObject& touch = w.object("TouchArea");
  SceneObject& end = w.object("EndCrawl");
  HollowmayCrawlAttackEnd& crawl = end.addComponent<HollowmayCrawlAttackEnd>();
  CrawlRig() {
    attackFigure.setActive(false);
    black.setActive(false);
    hollowmay.setActive(false);  // the roaming ghost is away during the crawl
    mover->setEnabled(true);
    end.setPosition({1, 0, 2});
    crawl.hollowmayCrawlAttack = &attackFigure;
    crawl.blackScreen = &black;
    crawl.hollowmayCrawlFace = &crawlFace;
    crawl.hollowmay = &hollowmay;
    crawl.stopMovement = &player;
    crawl.touchArea = &touch;
    crawl.crawlSound = &test::soundClip(w, "crawl");
    w.step();
  }
};

TEST(CrawlAttackTest, ThePlayerIsHeldFourSecondsWithABlackFlashAtTheEndThenGetsAllBack) {
  CrawlRig r;
  r.crawl.crawlEnd();
  EXPECT_TRUE(r.attackFigure.activeSelf());
  ASSERT_EQ(soundCount(r.w, "crawl"), 1);
  EXPECT_EQ(test::started(r.w).back().position, (Vec3{1, 0, 2}));
  const struct {
    double at;
    bool moving, touch, black, face, ghost;
  } steps[] = {{0.0, false, false, false, true, false},
               {3.75, false, false, false, true, false},
               {3.85, false, false, true, false, false},
               {3.95, false, false, true, false, false},
               {4.05, true, true, false, false, true}};
  double now = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.at);
    r.w.stepSeconds(s.at - now);
    now = s.at;
    EXPECT_EQ(r.mover->enabled(), s.moving);
    EXPECT_EQ(r.touch.activeSelf(), s.touch);
    EXPECT_EQ(r.black.activeSelf(), s.black);
    EXPECT_EQ(r.crawlFace.activeSelf(), s.face);
    EXPECT_EQ(r.hollowmay.activeSelf(), s.ghost);
  }
}

TEST(CrawlAttackTest, APlayerKilledDuringTheAttackGetsNothingBack) {
  CrawlRig r;
  r.crawl.crawlEnd();
  r.w.stepSeconds(0.5);
  for (int i = 0; i < 4; ++i) r.blow();
  ASSERT_TRUE(r.h.deadPlayer);
  r.w.stepSeconds(4);
  EXPECT_FALSE(r.mover->enabled()) << "a dead player does not walk again";
  EXPECT_FALSE(r.touch.activeSelf());
  EXPECT_FALSE(r.black.activeSelf()) << "the flash still ends";
  r.w.stepSeconds(0.5);
  EXPECT_FALSE(r.hollowmay.activeSelf()) << "the ghost stays away from his death";
}

}  // namespace
}  // namespace hm
