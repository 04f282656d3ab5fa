// The object names and tags that components look up, as the scene checker sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/scene_check.h"

namespace hm {
namespace {

std::vector<std::string> needLines(const std::string& scene) {
  std::vector<std::string> out;
  for (const std::string& p : checkScenes(HM_TEST_FIXTURES, {scene}).problems)
    if (p.find(" needs an object ") != std::string::npos) out.push_back(p);
  return out;
}

TEST(VocabularyChecksTest, NamesAndTagsTheSceneLacksAreNamedPerComponent) {
  const std::vector<std::string> expected = {
      "CheckVocabulary: NPCMovement needs an object named \"Player\"; the scene has none",
      "CheckVocabulary: NPCMovement needs an object tagged \"Terrain\"; the scene has none",
      "CheckVocabulary: DoorCellarClosed needs an object tagged \"Player\"; the scene has none",
      "CheckVocabulary: WhenScenStarts needs an object named \"Main Camera\"; the scene has none",
  };
  EXPECT_EQ(needLines("CheckVocabulary"), expected);
}

TEST(VocabularyChecksTest, ASceneWithThePlayerAndTerrainNeedsNothing) {
  // The ghost's room: the player and "Terrain" walls; no spawn point, which the
  // player's mover does without.
  EXPECT_TRUE(needLines("GhostRoom").empty());
  SceneCheckResult r = checkScenes(HM_TEST_FIXTURES, {"GhostRoom"});
  EXPECT_TRUE(r.problems.empty()) << (r.problems.empty() ? "" : r.problems.front());
}

}  // namespace
}  // namespace hm
