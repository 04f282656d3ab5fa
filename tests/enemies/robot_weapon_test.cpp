// The robot gun in the WraithHouse fixture, aimed at the east wall: its 1.3 s cycle
// of one muzzle flash and a shot every frame from 0.5 s on, the bullet holes each
// shot leaves and their 0.3 s lifetime, the gun sound, and a shot on the player.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/robot_weapon_decal.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "support/wraith_house.h"

namespace hm {
namespace {

using test::kFrame;
using test::WraithHouse;

constexpr const char* kHole = "BulletHole(Clone)";

std::vector<SceneObject*> holes(Engine& e) {
  std::vector<SceneObject*> out;
  for (auto& o : e.objects())
    if (o->name() == kHole && !o->destroyed()) out.push_back(o.get());
  return out;
}

struct Gun : WraithHouse {
  Gun() {
    wraith->setActive(false);
    w.step();
  }
  MeshRenderer& flash() { return *gun->muzzleFlash; }
  AudioSource& sound() { return *w.engine().findAny("GunSound")->getComponent<AudioSource>(); }
};

TEST(RobotWeaponCycleTest, EveryFrameFromHalfASecondToTheCycleEndLeavesAHoleThatGoesAfterThreeTenths) {
  Gun g;
  g.gun->fire = true;
  struct Made {
    LifeRef life;
    double at;
  };
  std::vector<Made> made;
  std::vector<const SceneObject*> seen;
  int shotFrames = 0, quietFrames = 0;
  for (int frame = 0; frame < 2 * 78 + 10; ++frame) {  // two cycles of 78 frames and a bit
    const int before = g.w.loggedCount("Shoot");
    g.w.step();
    const double now = g.w.engine().time().time();
    const bool inWindow = g.gun->timeSinceLastShot >= RobotWeapon::kFirstShotAt;
    const int shots = g.w.loggedCount("Shoot") - before;
    EXPECT_EQ(shots, inWindow ? 1 : 0) << "cycle time " << g.gun->timeSinceLastShot;
    (inWindow ? shotFrames : quietFrames)++;
    for (SceneObject* h : holes(g.w.engine())) {
      if (std::find(seen.begin(), seen.end(), h) != seen.end()) continue;
      seen.push_back(h);
      made.push_back({lifeOf(h), now});
      EXPECT_TRUE(h->activeSelf());
      // On the wall's face where the ray meets it, its up along the wall's normal.
      EXPECT_NEAR(h->position().x, 19.8f, 0.01f);
      EXPECT_NEAR(h->position().z, -15, 0.01f);
      EXPECT_NEAR(dot(h->up(), Vec3(-1, 0, 0)), 1, 1e-4f);
    }
    for (const Made& m : made) {
      const double age = now - m.at;
      if (age < DestroyBulletHole::kLifetime - 0.5 * kFrame) {
        EXPECT_TRUE(m.life.alive()) << "age " << age;
      } else if (age > DestroyBulletHole::kLifetime + 0.5 * kFrame) {
        EXPECT_FALSE(m.life.alive()) << "age " << age;
      }
    }
  }
  EXPECT_EQ(static_cast<int>(made.size()), shotFrames);
  // 0.8 s of each 1.3 s cycle fires, at 60 frames a second.
  EXPECT_NEAR(shotFrames, 2 * 48, 3);
  EXPECT_GT(quietFrames, 2 * 28);
  // The template itself stays, hidden.
  SceneObject* tmpl = g.w.engine().findAny("BulletHole");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_FALSE(tmpl->activeSelf());
}

TEST(RobotWeaponCycleTest, OneMuzzleFlashPerCycle) {
  Gun g;
  EXPECT_FALSE(g.flash().enabled());  // hidden on the first frame
  g.gun->fire = true;
  int flashes = 0;
  int litFrames = 0;
  bool was = false;
  for (int frame = 0; frame < 3 * 78; ++frame) {
    g.w.step();
    const bool lit = g.flash().enabled();
    if (lit && !was) {
      ++flashes;
      // 0.3 s after its cycle began.
      EXPECT_NEAR(g.gun->timeSinceLastShot, RobotWeapon::kFlashDelay, 1.5f * kFrame);
    }
    litFrames += lit;
    was = lit;
  }
  EXPECT_EQ(flashes, 3);
  EXPECT_NEAR(litFrames, 3 * 18, 3);  // 0.3 s each
}

TEST(RobotWeaponSoundTest, ClearingFireStopsTheSoundOnTheNextFrameSettingItStartsItAgain) {
  Gun g;
  EXPECT_FALSE(g.sound().isPlaying());
  g.gun->fire = true;
  g.w.step();
  EXPECT_TRUE(g.sound().isPlaying());
  g.w.stepSeconds(2);
  EXPECT_EQ(g.sounds("MachineGun"), 1);  // started once, looping since

  g.gun->fire = false;
  g.w.step();
  EXPECT_FALSE(g.sound().isPlaying());
  g.w.stepSeconds(1);
  EXPECT_FALSE(g.sound().isPlaying());

  g.gun->fire = true;
  g.w.step();
  EXPECT_TRUE(g.sound().isPlaying());
  EXPECT_EQ(g.sounds("MachineGun"), 2);
}

TEST(RobotWeaponSoundTest, ADeadRobotNeitherSoundsFlashesNorShoots) {
  Gun g;
  g.gun->fire = true;
  g.gun->robotDied = true;
  bool lit = false;
  for (int frame = 0; frame < 2 * 78; ++frame) {
    g.w.step();
    lit = lit || g.flash().enabled();
  }
  EXPECT_FALSE(lit);
  EXPECT_FALSE(g.sound().isPlaying());
  EXPECT_FALSE(g.w.logged("Shoot"));
  EXPECT_TRUE(holes(g.w.engine()).empty());
}

TEST(RobotWeaponPlayerTest, AShotOnThePlayerStartsTheBleedTimerAndHurtsNothing) {
  struct Case {
    const char* what;
    bool atPlayer;
  };
  for (const Case c : {Case{"aimed at the player", true}, Case{"aimed at the wall", false}}) {
    SCOPED_TRACE(c.what);
    Gun g;
    g.player->setPosition({16, WraithHouse::kPlayerY, -15});  // between the gun and the wall
    if (!c.atPlayer) g.player->setPosition({0, WraithHouse::kPlayerY, -10});
    ASSERT_TRUE(g.health->playerBleed);  // raised until a timer lowers it
    g.gun->fire = true;
    while (!g.w.logged("Shoot")) g.w.step();
    EXPECT_EQ(g.w.logged("Bullet on Player"), c.atPlayer);
    EXPECT_TRUE(g.health->playerBleed);
    g.gun->fire = false;  // the timer of that one shot alone
    g.w.stepSeconds(0.1);
    EXPECT_TRUE(g.health->playerBleed);
    g.w.stepSeconds(0.15);
    EXPECT_EQ(g.health->playerBleed, !c.atPlayer);
    EXPECT_EQ(g.health->playerRiven, !c.atPlayer);
    EXPECT_EQ(g.health->health, 100);
    EXPECT_EQ(g.health->Tempohealth, 100);
  }
}

}  // namespace
}  // namespace hm
