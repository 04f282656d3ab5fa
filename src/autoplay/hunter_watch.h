#pragma once
// Keeping clear of the hunter. Each frame this reads every hunter of the scene: where
// it is, whether its eye has the player (it then comes for him), whether it is
// searching a hiding place, and whether the player counts as hidden. The player
// hides when a hunter that has seen him comes within `kComing`, and comes out once
// every hunter has lost him, ended its search and stands off at `kClear` for a while.
#include <vector>
#include "platform/base/math.h"

namespace hm {
class Engine;
class SceneObject;
class WaypointHunter;
}  // namespace hm

namespace hm::autoplay {

struct HunterSight {
  const WaypointHunter* hunter = nullptr;
  Vec3 position{0, 0, 0};
  float distance = 0;
  bool hunting = false;    // its eye has the player
  bool searching = false;  // a hiding search runs
};

class HunterWatch {
 public:
  static constexpr float kComing = 14;   // metres: a hunter that sees him this near comes for him
  static constexpr float kClear = 9;     // metres: far enough to come out
  static constexpr double kCalmSeconds = 2.5;

  void observe(const Engine& engine, const SceneObject& player);
  const std::vector<HunterSight>& hunters() const { return hunters_; }

  // A hunter has him in its eye and is near enough to get him.
  const HunterSight* coming() const;
  // The nearest hunter within `metres`, seen or not (one he is about to walk into).
  const HunterSight* near(float metres) const;
  // Whether the hiding volumes hold him (as the hunters read it).
  bool hidden() const;
  // Every hunter has lost him, searches nothing and stands off: safe to come out,
  // once this has held for kCalmSeconds.
  bool calm(double now);

 private:
  std::vector<HunterSight> hunters_;
  bool hidden_ = false;
  double calmSince_ = -1;
};

}  // namespace hm::autoplay
