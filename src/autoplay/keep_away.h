#pragma once
// Running from a hunter where no hiding place can be reached first (the farmhouse
// has none): a point a few metres off, reached over the map by a route that keeps
// the most room between him and the hunter all the way (the hunter taken to come
// straight for him at its own speed), chosen again every little while; each frame
// the way to its next corner.
#include <optional>
#include <vector>
#include "platform/base/math.h"

namespace hm {
class Engine;
}  // namespace hm

namespace hm::autoplay {

class RouteMap;
struct HunterSight;

class KeepAway {
 public:
  static constexpr float kHunterPace = 0.75f;   // the hunter's speed over his (a baby's crawl to his walk)
  static constexpr double kRethinkSeconds = 0.75;

  // The flat unit direction to run in now; none when no point of the map around him
  // can be reached.
  std::optional<Vec3> step(const Engine& engine, const RouteMap& map, Vec3 feet, const HunterSight& hunter);
  // The run is over: the next one chooses afresh.
  void reset() { corners_.clear(); }
  bool running() const { return !corners_.empty(); }

  // The least room (metres) a route leaves between him and a hunter at `hunter`
  // that comes straight for him at kHunterPace of his speed.
  static float roomAlong(Vec3 feet, const std::vector<Vec3>& corners, Vec3 hunter);

 private:
  std::vector<Vec3> corners_;
  std::size_t corner_ = 0;
  double chosenAt_ = -10;
};

}  // namespace hm::autoplay
