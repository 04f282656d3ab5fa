// What the scene checker says about a hunter and enemy switches whose surroundings
// are wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/scene/scene_check.h"
#include "support/hunter_room.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

using test::replaceOnce;

// Spoils the hunter room one edit at a time, writes it out as a content directory and runs the
// checker once, so one fault must not keep the others from being reported.
TEST(HunterChecksTest, TheCheckerNamesWhatTheHunterAndTheSwitchesLackAroundThem) {
  std::string json = test::hunterRoomJson();
  // With its tag left out the object counts as "Untagged", which is the word the report prints.
  replaceOnce(json, R"({"name": "Hunter", "tag": "Enemy",)", R"({"name": "Hunter",)");
  replaceOnce(json, R"("tag": "monsterHandDoor")", R"("tag": "Untagged")");
  replaceOnce(json, R"({"name": "Nav3", "position": [-15, 0, -15]},)", "");
  // Music is an object the scene does have: the complaint is about the component it lacks, not
  // about an unknown name.
  replaceOnce(json, R"("roarSoundHolder": "RoarSound")", R"("roarSoundHolder": "Music")");
  replaceOnce(json, R"({"name": "idle", "length": 1, "wrap": "loop"},)", "");
  replaceOnce(json, R"("seePlayerAlarm": "Hunter")", R"("seePlayerAlarm": "Player")");
  // Matches the opening of the ChaseSound entry and writes it back after the new object, which
  // keeps the list whole. DisableandTeleportHollowmay gets a fitting `player`, so the list below
  // expects a complaint about its photo field alone.
  replaceOnce(json, R"(    {"name": "ChaseSound",)", R"(    {"name": "Switches", "components": [
      {"type": "BoxCollider", "isTrigger": true},
      {"type": "DeactivateHollowmay", "hollowmay": "Hollowmay", "player": "Controls", "soundEffect": "Controls"},
      {"type": "DisableandTeleportHollowmay", "hollowmay": "Hollowmay", "player": "Player",
       "checkIfPlayerHavePhoto": "Player"},
      {"type": "EnemyOpenDoors", "doorAnimation": "Controls", "enemy": "Player"}]},
    {"name": "ChaseSound",)");
  const fs::path dir = fs::path(testing::TempDir()) / "hunter_checks";
  fs::create_directories(dir / "scenes");
  // Each temporary stream closes at the end of its statement, so both files are complete on disk
  // before the checker reads them.
  std::ofstream(dir / "scenes.json") << R"({"scenes": ["HunterRoom"]})";
  std::ofstream(dir / "scenes" / "HunterRoom.json") << json;

  const SceneCheckResult r = checkScenes(dir.string(), {"HunterRoom"});
  std::string all;
  for (const std::string& p : r.problems) all += p + "\n";
  // Looked for as parts of the joined text, so neither the order of the problems nor additional
  // ones matter.
  for (const char* expected : {
           R"(AIfollow needs an object named "Nav3"; the scene has none)",
           R"(AIfollow on "Hunter" is tagged "Untagged", not "Enemy")",
           R"(AIfollow on "Hunter" has no collider tagged "monsterHandDoor" among its children)",
           R"(AIfollow on "Hunter": 'roarSoundHolder' names "Music", which has no PLaySoundeffects)",
           R"(AIfollow on "Hunter": 'animationHolder' names "Hunter/Body", whose Animation has no clip "idle")",
           R"(RobotEyes on "Hunter/Eye": 'seePlayerAlarm' names "Player", which has no AIfollow)",
           R"(DeactivateHollowmay on "Switches": 'player' names "Controls", which has no PlayerHealth)",
           R"(DeactivateHollowmay on "Switches": 'soundEffect' names "Controls", which has no AudioSource)",
           R"(DisableandTeleportHollowmay on "Switches": 'checkIfPlayerHavePhoto' names "Player", which has no PickUpObject)",
           R"(EnemyOpenDoors on "Switches": 'doorAnimation' names "Controls", which has no Animation)",
           R"(EnemyOpenDoors on "Switches": 'enemy' names "Player", which has no NavMeshAgent)",
       })
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nin:\n" << all;
  // The quote straight after monsterHand keeps this from matching the expected complaint about
  // "monsterHandDoor".
  EXPECT_EQ(all.find("monsterHand\" among"), std::string::npos) << "the other hand is there";
  EXPECT_EQ(all.find("has no NavMeshAgent on its object"), std::string::npos) << "the hunter has its agent";
}

}  // namespace
}  // namespace hm
