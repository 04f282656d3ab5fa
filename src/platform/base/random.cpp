#include "platform/base/random.h"

#include <algorithm>
#include <cmath>

namespace hm {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

void Random::setSeed(std::uint64_t seed) {
  seed_ = seed;
  // splitmix64 spreads any seed (even 0) into a non-zero xoshiro state.
  std::uint64_t x = seed;
  for (auto& word : s_) word = splitmix64(x);
}

std::uint32_t Random::nextU32() {
  // xoshiro256**; the high bits are the strongest.
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return static_cast<std::uint32_t>(result >> 32);
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  // Lemire's multiply-and-reject: unbiased without a division on the common path.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
  std::uint64_t m = static_cast<std::uint64_t>(nextU32()) * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(nextU32()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(m >> 32));
}

float Random::range(float a, float b) {
  const float v = a + (b - a) * value();
  // Rounding can step one ulp past an end; keep the result inside [a, b].
  return std::clamp(v, std::min(a, b), std::max(a, b));
}

float Random::value() {
  // 24 bits fill a float mantissa exactly; dividing by 2^24 - 1 reaches 1.
  return static_cast<float>(nextU32() >> 8) / 16777215.0f;
}

Vec3 Random::onUnitSphere() {
  // Archimedes: z uniform in [-1, 1] with a uniform angle is uniform on the sphere.
  const double z = 2.0 * value() - 1.0;
  const double angle = kTwoPi * value();
  const double r = std::sqrt(std::max(0.0, 1.0 - z * z));
  return Vec3(static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)),
              static_cast<float>(z));
}

Vec3 Random::insideUnitSphere() {
  // Radius with the cube root so equal volumes get equal chances.
  const Vec3 dir = onUnitSphere();
  return dir * static_cast<float>(std::cbrt(static_cast<double>(value())));
}

Vec2 Random::insideUnitCircle() {
  const double angle = kTwoPi * value();
  const double r = std::sqrt(static_cast<double>(value()));
  return Vec2(static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)));
}

}  // namespace hm
