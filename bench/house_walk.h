#pragma once
// The touches of a player walking the house, shared by the house frame benchmarks:
// a thumb on the movement stick (bottom left of 1280 x 720) pushing forward and
// swinging a little, and a second finger slowly swiping the look area.
#include <cmath>
#include <cstdint>
#include "platform/base/input.h"

namespace hm::bench {

inline RawInput walking(std::int64_t frame) {
  RawInput in;
  const float t = static_cast<float>(frame) / 60.0f;
  in.touches.push_back({0, {167 + 60 * std::sin(t * 0.7f), 167 + (frame == 0 ? 0 : 150.0f)}, false});
  in.touches.push_back({1, {1000 + 120 * std::sin(t * 0.5f), 360}, false});
  return in;
}

}  // namespace hm::bench
