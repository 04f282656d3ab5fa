// Where a playing clip is: the sampled time for each wrap mode, and the events a
// step passes.
#include "platform/anim/animation_time.h"

#include <algorithm>
#include <cmath>

namespace hm {

namespace {
constexpr int kMaxPassesPerStep = 64;  // events of a very short looping clip per frame
}  // namespace

void passedEvents(const AnimationClip& clip, WrapMode mode, double t0, double t1, bool includeStart,
                  std::vector<EventPass>& out) {
  const double length = clip.length;
  const bool periodic = length > 0 && (mode == WrapMode::Loop || mode == WrapMode::PingPong);
  const double period = mode == WrapMode::PingPong ? 2 * length : length;
  const bool forward = t1 > t0;
  for (const AnimationEvent& e : clip.events) {
    double phases[2] = {e.time, 0};
    int phaseCount = 1;
    if (periodic && mode == WrapMode::PingPong && e.time > 0 && e.time < length) phases[phaseCount++] = 2 * length - e.time;
    for (int i = 0; i < phaseCount; ++i) {
      const double p = phases[i];
      if (!periodic) {
        bool hit = forward ? (includeStart ? t0 <= p : t0 < p) && p <= t1
                           : (includeStart ? p <= t0 : p < t0) && t1 <= p;
        if (hit) out.push_back({p, &e});
        continue;
      }
      // Occurrences p + k * period inside the passed interval.
      double kFirst, kLast;
      if (forward) {
        kFirst = includeStart ? std::ceil((t0 - p) / period) : std::floor((t0 - p) / period) + 1;
        kLast = std::floor((t1 - p) / period);
      } else {
        kFirst = std::ceil((t1 - p) / period);
        kLast = includeStart ? std::floor((t0 - p) / period) : std::ceil((t0 - p) / period) - 1;
      }
      for (double k = kFirst, n = 0; k <= kLast && n < kMaxPassesPerStep; ++k, ++n) out.push_back({p + k * period, &e});
    }
  }
  std::stable_sort(out.begin(), out.end(), [forward](const EventPass& a, const EventPass& b) {
    return forward ? a.at < b.at : a.at > b.at;
  });
}

}  // namespace hm
