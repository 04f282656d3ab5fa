#pragma once
// The one JSON reader of the engine: scenes, prefabs, the scene list, textures,
// materials, meshes, sounds, clips, preferences, input scripts and ad creatives all
// parse and read their values here. Only src/platform/ .cpp files include this.
//
// `parse` turns every problem of the text into one LoadError line that names the
// offending character by line and column (1-based): a syntax error, a number beyond
// double range, nesting deeper than kMaxDepth. The value readers throw LoadError
// "<what>: expected <kind>, got <value>"; `what` is printed as given (empty: no
// prefix) and the caller adds the file (and object) name.
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>
#include "platform/base/math.h"

namespace hm::jsonread {

using Json = nlohmann::json;

// Deeper documents are refused before they are parsed: nothing the game reads comes
// near it, and walking a deeper value (printing, copying) would risk the stack.
constexpr int kMaxDepth = 256;

struct Place {
  int line = 1;    // 1-based
  int column = 1;  // 1-based, in bytes
};
// The line and column of the byte at `offset` (the end of the text: just after it).
Place placeOf(std::string_view text, std::size_t offset);

// Parses `text`, or throws LoadError "line L, column C: reason".
Json parse(std::string_view text);
// The same with the source in front: "source: line L, column C: reason".
Json parse(std::string_view text, std::string_view source);

// The reason an exception gives, without the JSON library's own id in front
// (a nlohmann type or range error that a check let through reads like ours).
std::string reason(const std::exception& e);

// A value as short text for messages (at most about 40 characters; never walks
// further into the value than it prints).
std::string shortText(const Json& v);
// "a string \"abc\"", "a list [1,2]": the kind of value and its short text.
std::string describe(const Json& v);
// Throws "<what>: expected <expected>, got <describe(v)>".
[[noreturn]] void mismatch(std::string_view what, std::string_view expected, const Json& v);

// A finite number (as float; one beyond float range is refused too).
float number(const Json& v, std::string_view what);
// A finite number in lo..hi.
double number(const Json& v, std::string_view what, double lo, double hi);
// A whole number in lo..hi (stored signed or unsigned).
std::int64_t whole(const Json& v, std::string_view what, std::int64_t lo, std::int64_t hi);
int integer(const Json& v, std::string_view what, int lo, int hi);
std::string string(const Json& v, std::string_view what);
bool boolean(const Json& v, std::string_view what);
// [r, g, b(, a)] with parts 0..1, or "#rrggbb(aa)".
Color color(const Json& v, std::string_view what);
Vec2 vec2(const Json& v, std::string_view what);
Vec3 vec3(const Json& v, std::string_view what);
Vec4 vec4(const Json& v, std::string_view what);
// The value itself once it is a list / an object.
const Json& array(const Json& v, std::string_view what);
const Json& object(const Json& v, std::string_view what);

// The keys of `object` outside `known`, in the object's order.
std::vector<std::string> unknownKeys(const Json& object, std::initializer_list<std::string_view> known);
// Throws "<what>: unknown key \"k\"" for the first key outside `known`.
void checkKeys(const Json& object, std::initializer_list<std::string_view> known, std::string_view what = {});

}  // namespace hm::jsonread
