/*
 * Builds the hunter scene in either of two forms and offers shortcuts to set it up and query it.
 * The first form loads the fixture as it is; the variant edits the fixture's JSON text in memory
 * and loads that under the same name. Both then look up the same objects, so the helpers work
 * alike for either.
 */
#include "support/hunter_room.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/anim/animation_player.h"
#include "platform/audio/audio_module.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics_world.h"

namespace hm::test {

std::string hunterRoomJson() {
  std::ifstream in(fixturePath("scenes/HunterRoom.json"));
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  // The assertion returns from this function on failure, leaving the text unchanged while the
  // caller carries on.
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

HunterRoom::HunterRoom(Kind kind) {
  if (kind == Kind::First) {
    EXPECT_TRUE(w.loadFixture("HunterRoom"));
  } else {
    // The variant makes no music calls, and the eye alarms the first kind only.
    std::string json = hunterRoomJson();
    // The match is exact text, spacing and closing quote included, so reformatting the fixture's
    // JSON can break these three edits.
    replaceOnce(json, "\"type\": \"AIfollow\",", "\"type\": \"AIfollow2\",");
    replaceOnce(json, ", \"musicHolder\": \"Music\"", "");
    replaceOnce(json, "\"robotIsDead\": false", "\"robotIsDead\": true");
    EXPECT_TRUE(w.loadScene("HunterRoom", json));
  }
  player = w.engine().findAny("Player");
  hunter = w.engine().findAny("Hunter");
  ghost = w.engine().findAny("Hollowmay");
  ai = hunter->getComponent<WaypointHunter>();
  eye = w.engine().findAny("Eye")->getComponent<RobotEyes>();
}

void HunterRoom::place(Vec3 h, float yaw, Vec3 p) {
  hunter->setPosition(h);
  hunter->setEulerAngles({0, yaw, 0});
  player->setPosition(p);
  PhysicsWorld::of(w.engine()).syncTransforms();
}

std::string HunterRoom::targetName() const { return ai->target ? ai->target->name() : ""; }

bool HunterRoom::playing(const char* part, const char* clip) const {
  return hunter->findChild(part)->getComponent<Animation>()->isPlaying(clip);
}

int HunterRoom::started(const char* clip) { return w.engine().module<AudioModule>()->startedCount(clip); }

float HunterRoom::agentSpeed() const { return hunter->getComponent<NavMeshAgent>()->speed; }

bool HunterRoom::stepUntilLogged(const std::string& line, double seconds) {
  // Checks before each step, so a line already in the log returns at once without a frame; 2
  // seconds allows at most 120 frames.
  for (int i = 0; i < static_cast<int>(seconds * 60) && !w.logged(line); ++i) w.step();
  return w.logged(line);
}

std::string HunterRoom::log() const {
  std::string s;
  // The cast is needed because logLines is not const; the lines are only read.
  for (auto& l : const_cast<TestWorld&>(w).logLines()) s += l + "\n";
  return s;
}

}  // namespace hm::test
