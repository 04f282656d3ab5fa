// The scene checker around the second ghost and the robot gun: the house fixture
// passes, and each thing a broken scene lacks is named once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/scene_check.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::joined;

TEST(EnemySceneChecksTest, TheHouseWithItsWraithAndGunPasses) {
  SceneCheckResult r = checkScenes(HM_TEST_FIXTURES, {"WraithHouse"});
  EXPECT_EQ(r.scenesChecked, 1);
  EXPECT_TRUE(r.problems.empty()) << joined(r.problems);
}

TEST(EnemySceneChecksTest, WhatTheWraithAndTheGunsLackIsNamed) {
  const std::vector<std::string> expected = {
      "WraithMovement needs an object tagged \"House\"; the scene has none",
      "WraithMovement on \"Wraith\": the object named \"Player\" has no PlayerHealth to report to",
      "RobotWeapon on \"Shown Hole Gun\": the object named \"Player\" has no PlayerHealth to report to",
      "RobotWeapon on \"Shown Hole Gun\": bulletTexture \"Shown Hole\" is shown in the scene; it is a template and "
      "should be hidden",
      "RobotWeapon on \"Lasting Hole Gun\": SoundHolder \"Plain Holder\" has no MachineGunScript",
      "RobotWeapon on \"Lasting Hole Gun\": bulletTexture \"Lasting Hole\" has no DestroyBulletHole, so its copies "
      "are never removed",
      "MachineGunScript on \"Silent Holder\": no AudioSource with a clip for the gun's sound",
  };
  std::vector<std::string> p = checkScenes(HM_TEST_FIXTURES, {"CheckEnemiesBroken"}).problems;
  for (std::string& line : p) line.erase(0, std::string("CheckEnemiesBroken: ").size());
  // The run after the look-over adds the scene errors these lead to; the rules' own
  // lines come once each.
  for (const std::string& line : expected)
    EXPECT_EQ(std::count(p.begin(), p.end(), line), 1) << line << "\n--- got:\n" << joined(p);
  // Nothing about the parts that are in order (the shown template has its remover,
  // the silent holder is the one gun's holder that has the gun's sound component).
  EXPECT_EQ(std::count_if(p.begin(), p.end(), [](const std::string& l) { return l.find("\"Shown Hole\" has no") != std::string::npos; }), 0);
}

}  // namespace
}  // namespace hm
