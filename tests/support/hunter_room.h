#pragma once
// The HunterRoom fixture: a walled floor with the seven waypoints, the player, the
// roaming ghost and the waypoint hunter with its parts and sound holders, for the
// tests of the hunter and of what reacts to it.
#include <string>
#include "enemies/ai_follow.h"
#include "enemies/robot_eyes.h"
#include "platform/core/engine.h"
#include "support/harness.h"

namespace hm::test {

// The fixture's scene text, for tests that load a changed copy of it.
std::string hunterRoomJson();
// Replaces the first `from` in `text`; a failure of the test when there is none.
void replaceOnce(std::string& text, const std::string& from, const std::string& to);

struct HunterRoom {
  enum class Kind { First, Variant };  // AIfollow or AIfollow2
  explicit HunterRoom(Kind kind = Kind::First);

  TestWorld w;
  SceneObject* player = nullptr;
  SceneObject* hunter = nullptr;
  SceneObject* ghost = nullptr;
  WaypointHunter* ai = nullptr;
  RobotEyes* eye = nullptr;

  // Puts the hunter at `h` turned `yaw` degrees (0 looks along +Z) and the player at `p`.
  void place(Vec3 h, float yaw, Vec3 p);
  // The waypoint the hunter walks to now, by name ("" for none).
  std::string targetName() const;
  bool playing(const char* part, const char* clip) const;  // part: "Body", "Hand", "Head"
  int started(const char* clip);  // sounds started with this clip name so far
  float agentSpeed() const;
  // Steps frames until `line` is logged; false when it is not within `seconds`.
  bool stepUntilLogged(const std::string& line, double seconds);
  std::string log() const;
};

}  // namespace hm::test
