// What the scene checker says about the ghost's appearances when their holders or
// figures are wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/scene/scene_check.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// Writes a one-scene content folder to the temp directory, runs checkScenes over it and looks for
// each expected sentence in what comes back. The broken references point at objects that exist but
// lack the needed component or clip, except crawlSound, which is left out altogether. The expected
// texts spell out component, object, field and target, so rewording a message in the checker means
// changing it here too.
TEST(CameoChecksTest, TheCheckerNamesAHolderWithoutItsComponentAndAFigureWithoutItsClip) {
  // "Figure" has an Animation but no clips, so it passes as an animation holder and fails one step
  // later, on the named clip or on the default clip.
  const std::string json = R"({"objects": [
    {"name": "Player", "tag": "Player"},
    {"name": "NoSounds"},
    {"name": "Figure", "components": [{"type": "Animation", "playAutomatically": false}]},
    {"name": "Walk", "components": [{"type": "BoxCollider", "isTrigger": true},
      {"type": "HollowmayWalk", "animationHolder": "Figure", "soundHolder": "NoSounds"}]},
    {"name": "Door", "components": [{"type": "BoxCollider", "isTrigger": true},
      {"type": "HollowmayDoor", "animationHolder": "Figure", "soundHolder": "NoSounds"}]},
    {"name": "Mom", "components": [{"type": "BoxCollider", "isTrigger": true},
      {"type": "HollowmayMomAttack", "hollowmayMom": "Figure", "playerScript": "Player"}]},
    {"name": "Crawl", "components": [{"type": "HollowmayCrawlAttackEnd", "hollowmayCrawlAttack": "Figure",
      "blackScreen": "Figure", "hollowmayCrawlFace": "Figure", "hollowmay": "Figure", "stopMovement": "Player",
      "touchArea": "Figure"}]}]})";
  const fs::path dir = fs::path(testing::TempDir()) / "cameo_checks";
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes.json") << R"({"scenes": ["Cameos"]})";
  // Each temporary stream closes at the end of its own statement, so both files are complete on
  // disk before checkScenes reads them.
  std::ofstream(dir / "scenes" / "Cameos.json") << json;

  const SceneCheckResult r = checkScenes(dir.string(), {"Cameos"});
  std::string all;
  // Joined into one text and searched by substring: the order of the problems does not matter, and
  // further problems do not fail the test.
  for (const std::string& p : r.problems) all += p + "\n";
  for (const char* expected : {
           R"(HollowmayWalk on "Walk": 'soundHolder' names "NoSounds", which has no PlaySounds)",
           R"(HollowmayWalk on "Walk": 'animationHolder' names "Figure", whose Animation has no clip "HollowmayWalk")",
           R"(HollowmayDoor on "Door": 'animationHolder' names "Figure", whose Animation has no default clip)",
           R"(HollowmayMomAttack on "Mom": 'playerScript' names "Player", which has no SeeHollowmayMom)",
           R"(HollowmayMomAttack on "Mom": 'hollowmayMom' names "Figure", whose Animation has no clip "Take 001")",
           R"(HollowmayCrawlAttackEnd on "Crawl": 'stopMovement' names "Player", which has no FPSControllerNEW)",
           R"(HollowmayCrawlAttackEnd on "Crawl": reference 'crawlSound' is not set)",
       })
    EXPECT_NE(all.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << all;
}

}  // namespace
}  // namespace hm
