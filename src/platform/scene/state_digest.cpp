/*
 * Hashes the object tree into one 64-bit number. stateDigest hands each parentless object to
 * visit, which feeds its fields to a single running hash and recurses into the children, so the
 * order of the calls is part of the result.
 */
#include "platform/scene/state_digest.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include "platform/core/engine.h"

namespace hm {

namespace {

struct Fnv1a64 {
  std::uint64_t h = 0xcbf29ce484222325ull;
  void byte(unsigned char b) {
    h ^= b;
    h *= 0x100000001b3ull;
  }
  void text(const std::string& s) {
    for (char c : s) byte(static_cast<unsigned char>(c));
    byte(0);
  }
  void integer(std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    // Shifting, rather than copying memory, gives the same byte order on every machine.
    for (int i = 0; i < 8; ++i) byte(static_cast<unsigned char>(u >> (8 * i)));
  }
};

std::int64_t millimetres(float metres) {
  const double mm = static_cast<double>(metres) * 1000.0;
  constexpr double kLimit = 9.2e15;  // well inside int64 and exact in a double
  // Checked before the cast, because converting an out-of-range double to an integer is undefined.
  // For ordinary values, 0.0625 m is 62.5 mm and gives 63, and -0.0625 m gives -63.
  if (!std::isfinite(mm) || std::fabs(mm) > kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::round(mm));  // std::round: halves away from zero
}

void visit(const SceneObject& o, Fnv1a64& f) {
  f.text(o.name());
  f.byte(o.activeSelf() ? 1 : 0);
  f.text(o.tag());
  const Vec3 p = o.position();
  f.integer(millimetres(p.x));
  f.integer(millimetres(p.y));
  f.integer(millimetres(p.z));
  for (const SceneObject* c : o.children()) visit(*c, f);
}

}  // namespace

std::uint64_t stateDigest(const Engine& engine) {
  Fnv1a64 f;
  for (const auto& o : engine.objects())
    if (!o->parent()) visit(*o, f);
  return f.h;
}

std::string digestHex(std::uint64_t digest) {
  // Sixteen digits and the terminating zero.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(digest));
  return buf;
}

}  // namespace hm
