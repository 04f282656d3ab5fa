// The floor triggers on the stairs and at the cellar entrance, the map pictures that
// follow the floor, and the safe-fall zone that parks a falling ghost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "enemies/npc_movement.h"
#include "platform/scene/scene_check.h"
#include "player/floor_triggers.h"
#include "support/harness.h"
#include "world/world_kit.h"

namespace hm {
namespace {

using test::TestWorld;
using test::triggerVolume;
using test::walkTo;

// A house in a line along x: the foot and the top of the main stairs, the top and
// the bottom of the cellar flight, a safe-fall zone, and a map with three pictures.
struct Stairs {
  TestWorld w;
  SceneObject& player = w.object("Player");
  SceneObject& ghost = w.object("Hollowmay");
  SceneObject& map = w.object("MapHolder");
  SceneObject& ground = w.object("Ground", &map);
  SceneObject& upper = w.object("Upper", &map);
  SceneObject& cellar = w.object("Cellar", &map);
  MapScript& mapScript = map.addComponent<MapScript>();
  NPCMovement& mover = ghost.addComponent<NPCMovement>();
  static constexpr Vec3 kFoot{0, 0, 0}, kTop{10, 0, 0}, kCellarTop{20, 0, 0}, kCellarBottom{30, 0, 0};
  static constexpr Vec3 kFall{40, 0, 0}, kAway{-20, 0, 0}, kParking{0, -50, -50};

  Stairs() {
    player.setTag("Player");
    ghost.setTag("hollowmay");
    mover.setEnabled(false);  // only her fields and her parking take part here
    mover.parkingPoint = kParking;
    mapScript.Mapfloor1 = &ground;
    mapScript.Mapfloor2 = &upper;
    mapScript.MapCellar = &cellar;
    stairTrigger<GoDownStairs>("Foot", kFoot);
    stairTrigger<GoUpstairs>("Top", kTop);
    triggerVolume(w, "CellarTop", kCellarTop).addComponent<UpCellar>().mapHolder = &map;
    triggerVolume(w, "CellarBottom", kCellarBottom).addComponent<DownCellar>().mapHolder = &map;
    triggerVolume(w, "SafeFall", kFall).addComponent<SafeFallScript>().hollowmayScript = &mover;
    walkTo(w, player, kAway);
    walkTo(w, ghost, kAway + Vec3(0, 0, 5));
  }
  template <class T>
  void stairTrigger(const char* name, Vec3 at) {
    auto& t = triggerVolume(w, name, at).addComponent<T>();
    t.mapHolder = &map;
    t.ghostGirl = &ghost;
  }
  // Through each place in turn, and out of it again.
  void visit(SceneObject& who, std::initializer_list<Vec3> places) {
    for (Vec3 p : places) {
      walkTo(w, who, p);
      walkTo(w, who, kAway);
    }
  }
  int shownPicture() {
    int shown = 0;
    for (SceneObject* p : {&ground, &upper, &cellar})
      if (p->activeSelf()) shown = shown * 10 + (p == &ground ? 1 : p == &upper ? 2 : 3);
    return shown;
  }
};

TEST(FloorTriggersTest, TheMapHolderFollowsThePlayerFromFloorToFloor) {
  struct Trip {
    const char* what;
    std::vector<Vec3> through;
    int floor;
    float ghostY;  // 0: not written
  };
  const Trip trips[] = {
      {"up the main stairs", {Stairs::kFoot, Stairs::kTop}, 2, -2},
      {"up and down again", {Stairs::kFoot, Stairs::kTop, Stairs::kTop, Stairs::kFoot}, 1, -6},
      {"up, down and into the cellar",
       {Stairs::kFoot, Stairs::kTop, Stairs::kFoot, Stairs::kCellarTop, Stairs::kCellarBottom}, 3, -6},
      {"into the cellar and back up", {Stairs::kCellarTop, Stairs::kCellarBottom, Stairs::kCellarTop}, 1, 0},
  };
  for (const Trip& t : trips) {
    SCOPED_TRACE(t.what);
    Stairs s;
    s.w.step();
    EXPECT_EQ(s.shownPicture(), 1) << "the ground floor's picture at the start";
    for (Vec3 p : t.through) s.visit(s.player, {p});
    EXPECT_EQ(s.mapScript.floor, t.floor);
    EXPECT_EQ(s.mover.teleportPositionY, t.ghostY);
    s.w.step();
    EXPECT_EQ(s.shownPicture(), t.floor) << "only the floor's own picture is shown";
    EXPECT_TRUE(s.w.problemLines().empty()) << test::joined(s.w.problemLines());
  }
}

TEST(FloorTriggersTest, OnlyTheGhostIsSentAwayByTheSafeFallZoneAndOnlyThePlayerMovesTheFloor) {
  Stairs s;
  s.visit(s.player, {Stairs::kFall});
  EXPECT_GT(distance(s.player.position(), Stairs::kParking), 10) << "the player walks through";
  s.visit(s.ghost, {Stairs::kTop, Stairs::kCellarBottom});
  EXPECT_EQ(s.mapScript.floor, floors::ground) << "the ghost on the stairs is no player";
  EXPECT_EQ(s.mover.teleportPositionY, 0);
  walkTo(s.w, s.ghost, Stairs::kFall);
  EXPECT_LT(distance(s.ghost.position(), Stairs::kParking), 1e-3f) << "parked at once";
}

// The checker names a holder without MapScript, a ghost without her mover, a floor
// out of range and a trigger nothing can enter.
TEST(FloorTriggersTest, TheCheckerNamesWhatTheFloorTriggersLack) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(testing::TempDir()) / "floor_checks";
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes.json") << R"({"scenes": ["Floors"]})";
  std::ofstream(dir / "scenes" / "Floors.json") << R"({"objects": [
    {"name": "Player", "tag": "Player"},
    {"name": "Ghost", "tag": "hollowmay"},
    {"name": "MapHolder", "components": [{"type": "MapScript", "floor": 4}]},
    {"name": "Top", "components": [{"type": "BoxCollider", "isTrigger": true},
      {"type": "GoUpstairs", "ghostGirl": "Ghost", "mapHolder": "Player"}]},
    {"name": "Cellar", "components": [{"type": "BoxCollider"}, {"type": "DownCellar", "mapHolder": "MapHolder"}]}
  ]})";
  const SceneCheckResult r = checkScenes(dir.string(), {"Floors"});
  const std::string all = test::joined(r.problems);
  for (const char* expected : {
           R"(GoUpstairs on "Top": 'mapHolder' names "Player", which has no MapScript)",
           R"(GoUpstairs on "Top": 'ghostGirl' names "Ghost", which has no NPCMovement)",
           R"(MapScript on "MapHolder": 'floor' is 4; floors are 1 (ground), 2 (upper) and 3 (cellar))",
           R"(DownCellar on "Cellar" has no trigger collider, so nothing ever enters it)",
       })
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nin:\n" << all;
  EXPECT_EQ(all.find("DownCellar on \"Cellar\": 'mapHolder'"), std::string::npos) << all;
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

// The shipped house: the player put on each end of both flights in turn, and the
// ghost dropped into the hollow under the cellar flight.
TEST(FloorTriggersTest, InTheHouseTheStairsAndTheCellarFlightSetTheFloorAndItsPicture) {
  TestWorld w{test::shippedContent()};
  ASSERT_EQ(w.loadListed("Scene1"), "");
  w.stepSeconds(1);
  Engine& e = w.engine();
  SceneObject& player = *e.findAny("Player");
  const MapScript& map = *e.findAny("MapHolder")->getComponent<MapScript>();
  const char* pictures[] = {"MapPictureGround", "MapPictureUpper", "MapPictureCellar"};
  struct Stop {
    const char* where;
    Vec3 at;
    int floor;
  };
  const Stop trip[] = {
      {"the kitchen", {-6, 1, 4.5}, 1},          {"the top of the main stairs", {9, 4.2, 7.5}, 2},
      {"the bedroom", {-6, 4.2, -4}, 2},         {"the foot of the main stairs", {9, 1, 0.6}, 1},
      {"the cellar landing", {9, 1, -0.5}, 1},   {"the foot of the cellar flight", {9, -2, -6.6}, 3},
      {"the cellar", {5, -2, -4}, 3},            {"the cellar landing again", {9, 1, -0.5}, 1},
  };
  for (const Stop& s : trip) {
    SCOPED_TRACE(s.where);
    player.setPosition(s.at);
    w.step(8);
    EXPECT_EQ(map.floor, s.floor);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(e.findAny(pictures[i])->activeSelf(), i + 1 == s.floor) << pictures[i];
  }
  SceneObject& ghost = *e.findAny("Hollowmay");
  ghost.setActive(true);  // as after the intro
  w.step();
  const Vec3 parking = ghost.getComponent<NPCMovement>()->parkingPoint;
  ghost.setPosition({9, -2.6f, -2.2f});
  w.step(2);
  EXPECT_LT(distance(ghost.position(), parking), 0.5f) << "parked from under the cellar flight";
  EXPECT_TRUE(w.problemLines().empty()) << test::joined(w.problemLines());
}

}  // namespace
}  // namespace hm
