// The hunter at a shut room door: the door's stop keeps it out of the doorway, so it
// stands at the door and strikes it; the fifth blow breaks the door, the stop goes
// with it, and the hunter walks on through to its waypoint beyond.
#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "enemies/ai_follow.h"
#include "platform/audio/audio_module.h"
#include "support/hunter_room.h"
#include "world/door_health.h"
#include "world_kit.h"

namespace hm {
namespace {

using test::TestWorld;

constexpr float kDoorZ = 5;  // the wall across the room, with the doorway at x = 0

// The HunterRoom fixture with a wall across it. Every waypoint lies beyond the wall,
// the doorway is shut by a breakable door, the hand's "MonsterHitDoor" swings the
// hand forward and back, and the hunter takes the door in front of it to be shut
// (its door flags are scene values).
std::string doorRoom() {
  std::string json = test::hunterRoomJson();
  const auto swap = [&](const std::string& from, const std::string& to) { test::replaceOnce(json, from, to); };
  json = std::regex_replace(json, std::regex(R"re("name": "Nav(\d)", "position": \[[^\]]*\])re"),
                            R"("name": "Nav$1", "position": [0, 0, 12])");
  swap(R"({"name": "MonsterHitDoor", "length": 1, "wrap": "once"})",
       R"({"name": "MonsterHitDoor", "length": 1, "wrap": "once", "curves": [{"property": "position",
           "keys": [[0, [0.6, 1.2, 0.4]], [0.5, [0.6, 1.2, 1.8]], [1, [0.6, 1.2, 0.4]]]}]})");
  swap(R"("type": "AIfollow", )", R"("type": "AIfollow", "DoorClosedVisible": true, )");
  swap(R"("position": [0, 0, -12], "components": [)", R"("position": [-15, 0, -15], "components": [)");
  swap(R"("objects": [)", R"("objects": [
    {"name": "Wall West", "static": true, "position": [-10.375, 1.5, 5], "scale": [19.25, 3, 0.4],
     "components": [{"type": "BoxCollider"}]},
    {"name": "Wall East", "static": true, "position": [10.375, 1.5, 5], "scale": [19.25, 3, 0.4],
     "components": [{"type": "BoxCollider"}]},
    {"name": "Door", "position": [0, 1.1, 5], "components": [
      {"type": "MeshRenderer"}, {"type": "BoxCollider", "size": [1.5, 2.2, 0.1]}]},
    {"name": "BrokenDoor", "active": false, "position": [0, 0.1, 5.5]},
    {"name": "DoorStop", "position": [0, 1, 5], "components": [
      {"type": "NavMeshObstacle", "size": [1.6, 2, 0.6]}]},
    {"name": "DoorZone", "position": [0, 1, 3], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 4]},
      {"type": "breakDoorTrigger", "monster": "Hunter"}]},
    {"name": "DoorHit", "position": [0, 1.2, 4.3], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [2, 1.2, 0.6]},
      {"type": "MonsterHandHitDoor", "doorHealthHolder": "DoorHealth",
       "doorSmashLjud": {"synth": "noise", "name": "DoorSmash", "seconds": 0.2}}]},
    {"name": "DoorHealth", "position": [0, 1, 5], "components": [
      {"type": "DoorHealth", "door": "Door", "brokenDoor": "BrokenDoor", "DoorStop": "DoorStop",
       "Trigger": "DoorZone", "monster": "Hunter",
       "doorSmashLjud": {"synth": "noise", "name": "DoorBreak", "seconds": 0.3}}]},)");
  return json;
}

TEST(HunterDoorTest, TheHunterStopsAtAShutDoorStrikesItFiveTimesAndWalksThroughOnceItBreaks) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("HunterDoorRoom", doorRoom()));
  SceneObject* hunter = w.engine().findAny("Hunter");
  auto* health = w.engine().findAny("DoorHealth")->getComponent<DoorHealth>();
  auto* ai = hunter->getComponent<AIfollow>();
  ASSERT_NE(health, nullptr);
  hunter->setPosition({0, 0, -5});
  w.step();

  // Up to the door, and no further while it stands; there it stands and strikes.
  bool inBreakZone = false;
  std::vector<double> blows;  // when they landed
  Vec3 atSecondBlow{0, 0, 0};
  float drift = 0;  // how far it moved from the second blow (the first may land as it arrives) to the break
  int health0 = health->doorHealth;
  for (int frame = 0; frame < 60 * 30 && !health->doorDead; ++frame) {
    w.step();
    const double t = frame * double(test::kFrame);
    const Vec3 at = hunter->position();
    ASSERT_LT(at.z, kDoorZ - 0.3f) << "through the shut door at " << t << " s\n" << test::joined(w.logLines());
    inBreakZone = inBreakZone || ai->breakDoor;
    if (health->doorHealth < health0) {
      blows.push_back(t);
      if (blows.size() == 2) atSecondBlow = at;
      health0 = health->doorHealth;
    }
    if (blows.size() >= 2) drift = std::max(drift, length(at - atSecondBlow));
  }
  ASSERT_TRUE(health->doorDead) << "the door still stands at " << health->doorHealth << ", the hunter at "
                                << hunter->position().z << "\n" << test::joined(w.logLines());
  EXPECT_TRUE(inBreakZone) << "it strikes from inside the door's attack volume";
  EXPECT_EQ(health->doorHealth, 0) << "five blows of 18, no more";
  EXPECT_EQ(test::soundCount(w, "DoorSmash"), 5);
  ASSERT_EQ(blows.size(), 5u);
  for (std::size_t i = 1; i < blows.size(); ++i)
    EXPECT_GT(blows[i] - blows[i - 1], 0.75) << "one blow a swing of the one-second clip";
  EXPECT_LT(drift, 0.05f) << "it stands while it strikes";
  EXPECT_LT(kDoorZ - hunter->position().z, 2.5f) << "it stands at the door";

  EXPECT_FALSE(w.engine().findAny("DoorStop")->activeSelf());
  EXPECT_TRUE(w.engine().findAny("BrokenDoor")->activeSelf());
  EXPECT_EQ(test::soundCount(w, "DoorBreak"), 1);
  EXPECT_FALSE(ai->breakDoor);

  // Through the doorway to the waypoints beyond.
  bool through = false;
  for (int frame = 0; frame < 60 * 15 && !through; ++frame) {
    w.step();
    through = hunter->position().z > kDoorZ + 2;
  }
  EXPECT_TRUE(through) << "stuck at " << hunter->position().z << "\n" << test::joined(w.logLines());
  EXPECT_EQ(w.engine().findAny("DoorHealth"), nullptr) << "the health object is gone";
  EXPECT_TRUE(w.problemLines().empty()) << w.problemLines().front();
}

}  // namespace
}  // namespace hm
