#pragma once
// A short fingerprint of the world, so two runs can be compared in one line.
//
// FNV-1a, 64 bits, over every scene object (objects kept across loads included):
// top-level objects in the engine's order (creation order), each followed by its
// children depth first in child order. Per object, in this order: the name's bytes
// and a 0 byte, the active flag (activeSelf) as one byte 0 or 1, the tag's bytes and
// a 0 byte, then the world position x, y, z in millimetres — round half away from
// zero of (double)coordinate * 1000 — as three 64-bit integers, little-endian
// (a coordinate that is not finite or beyond ±9.2e15 mm counts as INT64_MIN).
#include <cstdint>
#include <string>

namespace hm {

class Engine;

std::uint64_t stateDigest(const Engine& engine);
std::string digestHex(std::uint64_t digest);  // 16 lower-case hex digits

}  // namespace hm
