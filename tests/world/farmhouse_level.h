#pragma once
// The farmhouse as shipped, with the baby and the ghost taken out of play and the
// look control off (a test turns the view itself): for tests of what the level
// places, not of the hunt.
#include <string>

#include "player/camera_follow.h"
#include "shipped_level.h"
#include "world/counters.h"

namespace hm::test {

struct Farmhouse : ShippedLevel {
  Farmhouse() {
    EXPECT_EQ(w.loadListed("Scen2"), "");
    w.step();
    at("Main Camera").getComponent<CameraFollowExample>()->setEnabled(false);  // the test turns the view
    at("Baby").setActive(false);
    at("Hollowmay").setActive(false);
    w.stepSeconds(1);
  }
  int pages() { return at("Pages").getComponent<countBookPages>()->bookPages; }
  std::string scene() { return w.engine().scenes().activeName(); }
  // Steps until the scene changes or `limit` seconds pass; the seconds it took.
  double secondsUntilSceneChanges(double limit) {
    const std::string start = scene();
    double t = 0;
    while (scene() == start && t < limit) {
      w.step();
      t += 1.0 / 60;
    }
    return t;
  }
};

}  // namespace hm::test
