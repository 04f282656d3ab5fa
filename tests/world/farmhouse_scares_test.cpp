// The farmhouse's appearances and scares as shipped: walking into each volume plays
// its figure's clip (showing a figure that waited hidden), and the figure is gone when
// its wait is over; the mother turns the player to her, the looker comes closer, the
// crawl attack holds the player 4 s and gives him back, the cellar door ends shut.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "farmhouse_level.h"
#include "platform/anim/animation_player.h"
#include "platform/physics/colliders.h"
#include "player/fps_controller.h"

namespace hm {
namespace {

using test::Farmhouse;

constexpr float kFloor = 0.46f;

struct Walk : Farmhouse {
  // Stands the player inside the volume, looking at `lookAt`.
  void enter(const std::string& volume, const std::string& lookAt) {
    const Vec3 c = at(volume).getComponent<Collider>()->bounds().center();
    place({c.x, kFloor, c.z}, at(lookAt).position() + Vec3{0, 1.2f, 0});
  }
  bool gone(const std::string& path) {
    const SceneObject* o = w.engine().findAny(path);
    return !o || o->destroyed() || !o->activeInHierarchy();
  }
  bool playing(const std::string& figure, const std::string& clip) {
    const Animation* a = at(figure).getComponent<Animation>();
    return a && a->isPlaying(clip);
  }
};

// How far the player's facing is off the line to `p`, in degrees.
float offBy(SceneObject& player, Vec3 p) {
  const Vec3 f = player.forward();
  const Vec3 d = p - player.position();
  const float a = std::atan2(f.x, f.z) - std::atan2(d.x, d.z);
  return std::fabs(std::remainder(a, 2 * 3.14159265f)) * 180 / 3.14159265f;
}

struct CameoCase {
  const char* volume;
  const char* figure;
  const char* clip;
  bool hiddenBefore;  // shown only by the entry
  double goneAfter;   // seconds after the entry the figure is gone; < 0: it stays
};

TEST(FarmhouseScaresTest, EachVolumePlaysItsFigureAndClearsItAwayAfterItsWait) {
  const CameoCase cases[] = {
      {"CorridorWalkTrigger", "CorridorWalker", "HollowmayWalk", false, 2},
      {"NurseryDoorTrigger", "NurseryDoorway", "reach", false, 1},
      {"KitchenTrigger", "KitchenStander", "turnaround", false, 0.4},
      {"BedroomTrigger", "WardrobeArm", "reach", false, 1},
      {"StudyTrigger", "StudyLooker", "ghostlookup", false, -1},
      {"LivingTrigger", "FireplaceHead", "HollowmayHeadAnim2", true, 3},
      {"CorridorRunTrigger", "CorridorRunner", "GhostRun2", false, 5},
      {"NurseryMomTrigger", "NurseryMom", "Take 001", true, -1},
      {"KitchenLookTrigger", "KitchenLooker", "Ghostlook", true, 5},
      {"MomHeadTrigger", "MomHead", "HeadAnim2", true, -1},
      {"CellarDoorSlamTrigger", "CellarDoor", "DoorSlam", false, -1},
  };
  for (const CameoCase& c : cases) {
    SCOPED_TRACE(c.volume);
    Walk f;
    EXPECT_EQ(f.at(c.figure).activeInHierarchy(), !c.hiddenBefore);
    EXPECT_FALSE(f.playing(c.figure, c.clip));
    f.enter(c.volume, c.figure);
    f.w.stepSeconds(0.05);
    EXPECT_TRUE(f.at(c.figure).activeInHierarchy());
    EXPECT_TRUE(f.playing(c.figure, c.clip));
    if (c.goneAfter > 0) {
      f.w.stepSeconds(c.goneAfter - 0.2);
      EXPECT_FALSE(f.gone(c.figure));
      f.w.stepSeconds(0.3);
      EXPECT_TRUE(f.gone(c.figure));
    } else {
      f.w.stepSeconds(6);
      EXPECT_FALSE(f.gone(c.figure));
    }
    EXPECT_EQ(f.w.loggedCount("scene error"), 0);
    EXPECT_EQ(f.w.problemLines(), std::vector<std::string>{});
  }
}

TEST(FarmhouseScaresTest, TheMotherTurnsHimToHerAndTheLookerComesCloser) {
  {
    Walk f;
    f.place({114.5f, kFloor, 72.9f}, {118, 1.5f, 72.9f});  // in the nursery door, looking away east
    const Vec3 face = f.at("NurseryMom/NurseryMomFace").position();
    const float before = offBy(f.player(), face);
    f.enter("NurseryMomTrigger", "Toy Chest");  // the chest lies off to the side of her
    f.w.step();
    EXPECT_LT(offBy(f.player(), face), before);
  }
  {
    Walk f;
    const Vec3 closer = f.at("KitchenLookerCloser").position();
    f.enter("KitchenLookTrigger", "KitchenLooker");
    f.w.stepSeconds(0.3);
    EXPECT_NEAR(f.at("KitchenLooker").position().x, closer.x, 0.01f);
    EXPECT_NEAR(f.at("KitchenLooker").position().z, closer.z, 0.01f);
  }
}

TEST(FarmhouseScaresTest, TheCrawlAttackHoldsHimFourSecondsAndGivesHimBack) {
  Walk f;
  f.enter("StudyCrawlStart", "Study Desk");
  f.w.stepSeconds(0.1);
  EXPECT_FALSE(f.at("StudyLooker").activeInHierarchy());  // gone from the desk
  EXPECT_TRUE(f.at("StudyCrawl").activeInHierarchy());
  EXPECT_TRUE(f.playing("StudyCrawler", "Crawling"));
  f.enter("StudyCrawlTrigger", "Study Desk");
  f.w.stepSeconds(0.1);
  auto* mover = f.player().getComponent<FPSControllerNEW>();
  EXPECT_TRUE(f.at("CrawlAttack/CrawlFace").activeInHierarchy());
  EXPECT_FALSE(mover->enabled());
  EXPECT_FALSE(f.at("LookStick").activeSelf());
  f.w.stepSeconds(3.8);
  EXPECT_TRUE(f.at("HUD/BlackScreen").activeSelf());  // the black flash
  f.w.stepSeconds(0.3);
  EXPECT_TRUE(mover->enabled());
  EXPECT_TRUE(f.at("LookStick").activeSelf());
  EXPECT_FALSE(f.at("HUD/BlackScreen").activeSelf());
  EXPECT_FALSE(f.at("CrawlAttack/CrawlFace").activeSelf());
  EXPECT_TRUE(f.gone("StudyCrawlTrigger"));
  // Never met, she would have risen and stood: met, she does not.
  f.w.stepSeconds(8);
  EXPECT_FALSE(f.at("StudyCrawlRisen").activeSelf());
  EXPECT_EQ(f.w.loggedCount("scene error"), 0);
}

TEST(FarmhouseScaresTest, TheCellarDoorEndsShutInItsFrame) {
  Walk f;
  EXPECT_NEAR(f.at("CellarDoor").localEulerAngles().y, 90, 0.5f);
  f.enter("CellarDoorSlamTrigger", "CellarDoor");
  f.w.stepSeconds(0.6);
  EXPECT_NEAR(std::remainder(f.at("CellarDoor").localEulerAngles().y, 360.0f), 0, 0.5f);
}

}  // namespace
}  // namespace hm
