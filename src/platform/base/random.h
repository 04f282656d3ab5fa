#pragma once
// One seedable generator, the same draws on every machine (no std distributions).
#include <cstdint>
#include "platform/base/math.h"

namespace hm {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
  void setSeed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  std::uint32_t nextU32();
  int range(int a, int b);          // whole number in [a, b); a when b <= a
  float range(float a, float b);    // real number in [a, b], both ends included
  float value();                    // real number in [0, 1]
  Vec3 onUnitSphere();              // uniform point on the unit sphere
  Vec3 insideUnitSphere();          // uniform point in the unit ball
  Vec2 insideUnitCircle();

 private:
  std::uint64_t seed_ = 1;
  std::uint64_t s_[4] = {};
};

}  // namespace hm
