/*
 * Picks an escape route by trying points on two rings around the player and keeping the one whose
 * route leaves the most room to the hunter. step stores that route and follows it corner by corner
 * across frames, choosing again when it runs out or grows old. roomAlong does the scoring.
 */
#include "autoplay/keep_away.h"

#include <algorithm>
#include "platform/core/engine.h"
#include "autoplay/angles.h"
#include "autoplay/hunter_watch.h"
#include "autoplay/route_map.h"

namespace hm::autoplay {

namespace {
constexpr float kRadii[] = {4.0f, 7.0f};
constexpr int kHeadings = 16;
constexpr float kCornerReached = 0.3f;
}  // namespace

float KeepAway::roomAlong(Vec3 feet, const std::vector<Vec3>& corners, Vec3 hunter) {
  float room = flatDistance(feet, hunter);
  float walked = 0;
  Vec3 at = feet;
  for (const Vec3& c : corners) {
    // Along the leg, the closest the hunter's reach comes to him: checked at its end
    // and its middle (legs are short next to the distances that matter).
    const Vec3 mid = (at + c) * 0.5f;
    const float half = flatDistance(at, mid);
    // With the hunter 10 m straight ahead and one corner 4 m towards him, the middle gives 8 - 1.5
    // = 6.5 and the end 6 - 3 = 3, so the room is 3.
    room = std::min(room, flatDistance(mid, hunter) - (walked + half) * kHunterPace);
    walked += flatDistance(at, c);
    room = std::min(room, flatDistance(c, hunter) - walked * kHunterPace);
    at = c;
  }
  return room;
}

std::optional<Vec3> KeepAway::step(const Engine& engine, const RouteMap& map, Vec3 feet, const HunterSight& hunter) {
  const double now = engine.time().time();
  if (corners_.empty() || now - chosenAt_ >= kRethinkSeconds) {
    chosenAt_ = now;
    std::vector<Vec3> best;
    // Low enough that a route with negative room still wins when nothing better exists.
    float bestRoom = -1e9f;
    for (float r : kRadii)
      for (int i = 0; i < kHeadings; ++i) {
        auto q = map.nearest(feet + headingDirection(360.0f * i / kHeadings) * r, {1.0f, 1.5f, 1.0f});
        if (!q) continue;
        std::vector<Vec3> route = map.route(feet, *q);
        if (route.empty() || RouteMap::lengthOf(feet, route) < 1.0f) continue;
        const float room = roomAlong(feet, route, hunter.position);
        if (room > bestRoom) {
          bestRoom = room;
          best = std::move(route);
        }
      }
    if (best.empty()) {
      corners_.clear();
      return std::nullopt;
    }
    corners_ = std::move(best);
    corner_ = corners_.size() > 1 ? 1 : 0;
  }
  while (corner_ + 1 < corners_.size() && flatDistance(feet, corners_[corner_]) < kCornerReached) ++corner_;
  const Vec3 to = flat(corners_[corner_] - feet);
  // The loop above has passed every near corner but the last, so this holds only at the route's
  // end.
  if (length(to) < kCornerReached) {
    corners_.clear();  // there: choose again next frame
    return std::nullopt;
  }
  return normalizedOrZero(to);
}

}  // namespace hm::autoplay
