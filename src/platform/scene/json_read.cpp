#include "platform/scene/json_read.h"

#include <nlohmann/json.hpp>
#include "platform/core/errors.h"
#include "platform/base/text.h"

namespace hm::jsonread {

namespace {
[[noreturn]] void bad(const char* what, const std::string& expected, const Json& v) {
  std::string got = v.dump();
  if (got.size() > 40) got = got.substr(0, 37) + "...";
  throw LoadError(cat("\"", what, "\": expected ", expected, ", got ", got));
}

float hexPair(const std::string& s, std::size_t at) {
  return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
}
}  // namespace

Color color(const Json& v, const char* what) {
  const char* expected = "[r, g, b(, a)] or \"#rrggbb(aa)\"";
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                    s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) bad(what, expected, v);
    return {hexPair(s, 1), hexPair(s, 3), hexPair(s, 5), s.size() == 9 ? hexPair(s, 7) : 1.0f};
  }
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) bad(what, expected, v);
  Color c;
  float* parts[] = {&c.r, &c.g, &c.b, &c.a};
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) bad(what, expected, v);
    *parts[i] = v[i].get<float>();
  }
  return c;
}

Vec2 vec2(const Json& v, const char* what) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) bad(what, "[x, y]", v);
  return {v[0].get<float>(), v[1].get<float>()};
}

float number(const Json& v, const char* what) {
  if (!v.is_number()) bad(what, "a number", v);
  return v.get<float>();
}

int integer(const Json& v, const char* what, int lo, int hi) {
  if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
    bad(what, cat("a whole number ", lo, "..", hi), v);
  return v.get<int>();
}

std::string string(const Json& v, const char* what) {
  if (!v.is_string()) bad(what, "a string", v);
  return v.get<std::string>();
}

bool boolean(const Json& v, const char* what) {
  if (!v.is_boolean()) bad(what, "true or false", v);
  return v.get<bool>();
}

Json parse(const std::string& text) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw LoadError(cat("line ", lineOfOffset(text, e.byte), ": ", e.what()));
  }
}

}  // namespace hm::jsonread
