// Trigger and collision calls of one step go out in the scene's order, never in
// the order of addresses, so that a recorded run replays exactly.
#include <gtest/gtest.h>

#include "platform/physics/physics_scene.h"

namespace hm {
namespace {

using test::phys::ball;
using test::phys::box;
using test::phys::ContactLog;
using test::TestWorld;

std::vector<std::string> linesWith(TestWorld& w, const std::string& part) {
  std::vector<std::string> out;
  for (const std::string& l : w.logLines())
    if (l.find(part) != std::string::npos) out.push_back(l);
  return out;
}

TEST(PhysicsCallOrderTest, PairsOfOneStepAreCalledInTheOrderTheyWereMet) {
  TestWorld w;
  std::vector<std::string> enters, exits, landings;
  for (int i = 0; i < 12; ++i) {
    const std::string name = "Zone" + std::to_string(100 + i);
    w.add<ContactLog>(box(w, name, {0, 0, 0}, {2, 2, 2}, true).object());
    enters.push_back(name + " trigger-enter Door");
    exits.push_back(name + " trigger-exit Door");
  }
  auto& door = box(w, "Door", {9, 0, 0}, {1, 1, 1}, false, false);
  door.object().setPosition({0, 0, 0});
  w.step(2);
  EXPECT_EQ(linesWith(w, "trigger-enter Door"), enters);
  door.object().setPosition({9, 0, 0});
  w.step(2);
  EXPECT_EQ(linesWith(w, "trigger-exit Door"), exits);

  // Balls landing on one floor in the same step.
  TestWorld f;
  box(f, "Floor", {0, -0.5f, 0}, {40, 1, 40});
  for (int i = 0; i < 12; ++i) {
    const std::string name = "Ball" + std::to_string(100 + i);
    f.add<ContactLog>(ball(f, name, {static_cast<float>(i % 4) * 3 - 4.5f, 2, static_cast<float>(i / 4) * 3}).object());
    landings.push_back(name + " collision-enter Floor");
  }
  f.stepSeconds(1.5);
  EXPECT_EQ(linesWith(f, "collision-enter Floor"), landings);
}

}  // namespace
}  // namespace hm
