/*
 * Turns JSON text into a document and then reads typed values out of it, throwing a LoadError with
 * a one-line reason at the first thing that does not fit. Parsing runs the text through Reader,
 * which stops at a syntax error, a number overflow or too much nesting, and the offset it leaves
 * is turned into a line and column. The typed readers test kind, size and range before they
 * convert, and hand a failure to mismatch, which quotes a shortened form of the value. Nothing is
 * kept between calls.
 */
#include "platform/scene/json_read.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include "platform/base/text.h"
#include "platform/core/errors.h"

namespace hm::jsonread {

namespace {

// Builds the document through the library's own builder, counting the nesting as it
// goes and keeping the place of the first problem (the library's exceptions for a
// number overflow carry none).
class Reader {
 public:
  // The library's builder writes into `out` by reference, so the document must outlive the reader.
  explicit Reader(Json& out) : dom_(out, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const std::string& s) { return dom_.number_float(v, s); }
  bool string(std::string& v) { return dom_.string(v); }
  bool binary(Json::binary_t& v) { return dom_.binary(v); }
  bool key(std::string& v) { return dom_.key(v); }
  bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
  bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
  bool end_object() { return leave() && dom_.end_object(); }
  bool end_array() { return leave() && dom_.end_array(); }

  // Returning false ends the parse without an exception, so the stored offset and reason are how
  // parse learns what went wrong.
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
    // `position` counts the characters read, the offending one included; a number
    // that overflows is named by its first character.
    const bool overflow = e.id == 406;
    // In `[1e999]` the number ends after 6 characters and its token has 5, so the offset is 1. For
    // other errors position 3 means offset 2. The min keeps the unsigned subtraction from wrapping
    // below zero.
    offset_ = overflow ? position - std::min(position, token.size()) : (position > 0 ? position - 1 : 0);
    reason_ = jsonread::reason(e);
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  std::size_t offset() const { return offset_; }
  const std::string& why() const { return reason_; }

 private:
  // Called before the builder sees the bracket. A refusal stops the parse without a call to
  // parse_error, so offset_ and reason_ stay unset and tooDeep_ is the only sign of the cause.
  bool enter() {
    if (++depth_ <= kMaxDepth) return true;
    tooDeep_ = true;
    return false;
  }
  bool leave() {
    --depth_;
    return true;
  }
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  int depth_ = 0;
  bool tooDeep_ = false;
  std::size_t offset_ = 0;
  std::string reason_;
};

// Where the nesting first goes past the limit: the bracket that opens one level too
// many (the text up to it parsed, so strings are well formed).
std::size_t firstTooDeep(std::string_view text) {
  // Counts as Reader does, so both stop at the same bracket: depth kMaxDepth is still allowed, one
  // more is not.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the character after a backslash, so an escaped quote does not end the string and
      // brackets later in it are not counted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

// Signed and unsigned integers share one wording, since the difference is only how the library
// stores them.
const char* kindOf(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "an unknown value";
  }
}

// Longest text, in bytes, that an error message quotes from a value.
constexpr std::size_t kShortText = 40;

// Appends `v` to `out` until `out` is longer than the limit; each level adds at least
// one character, so the walk goes no deeper than the limit either.
void appendShort(const Json& v, std::string& out) {
  if (out.size() > kShortText) return;
  if (v.is_array()) {
    out += '[';
    bool first = true;
    for (const Json& e : v) {
      if (out.size() > kShortText) return;
      if (!first) out += ',';
      first = false;
      appendShort(e, out);
    }
    out += ']';
  } else if (v.is_object()) {
    out += '{';
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (out.size() > kShortText) return;
      if (!first) out += ',';
      first = false;
      out += Json(it.key()).dump();
      out += ':';
      appendShort(it.value(), out);
    }
    out += '}';
  } else if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    out += Json(s.substr(0, kShortText + 1)).dump();
  } else {
    out += v.dump();
  }
}

// An empty `what` gives no prefix, so a message never starts with a bare colon.
std::string label(std::string_view what) { return what.empty() ? std::string() : cat(what, ": "); }

// Needs two hex digits at `at`, which color checks first; std::stoi would throw its own exception
// otherwise. "80" gives 128 / 255, about 0.502.
float hexPair(const std::string& s, std::size_t at) {
  return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
}

template <int N>
glm::vec<N, float> vec(const Json& v, std::string_view what) {
  if (!v.is_array() || v.size() != N) mismatch(what, cat("a list of ", N, " numbers"), v);
  glm::vec<N, float> out;
  for (int i = 0; i < N; ++i) {
    const Json& e = v[static_cast<std::size_t>(i)];
    // The kind is tested first because get<float> on a string, say, throws the library's exception
    // instead of a LoadError. The finite test refuses numbers too large for a float, such as
    // 1e300.
    if (!e.is_number() || !std::isfinite(e.get<float>())) mismatch(what, cat("a list of ", N, " numbers"), v);
    out[i] = e.get<float>();
  }
  return out;
}

}  // namespace

Place placeOf(std::string_view text, std::size_t offset) {
  const std::size_t end = std::min(offset, text.size());
  Place p;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < end; ++i)
    if (text[i] == '\n') {
      ++p.line;
      lineStart = i + 1;
    }
  // Columns count bytes from 1: with a line starting at offset 2, offset 4 is column 3.
  p.column = static_cast<int>(offset - lineStart) + 1;
  return p;
}

Json parse(std::string_view text) {
  Json out;
  Reader reader(out);
  // sax_parse also refuses anything but white space after the document, so `{} 1` fails.
  if (Json::sax_parse(text.begin(), text.end(), &reader)) return out;
  std::size_t at = reader.offset();
  std::string why = reader.why();
  // Reader has no place or reason for this case, so the text is scanned again to find the bracket.
  if (reader.tooDeep()) {
    at = firstTooDeep(text);
    why = cat("nested deeper than ", kMaxDepth, " levels");
  }
  const Place p = placeOf(text, at);
  throw LoadError(cat("line ", p.line, ", column ", p.column, ": ", why));
}

Json parse(std::string_view text, std::string_view source) {
  try {
    return parse(text);
  } catch (const LoadError& e) {
    throw LoadError(cat(source, ": ", e.what()));
  }
}

std::string reason(const std::exception& e) {
  std::string msg = e.what();
  if (msg.rfind("[json.exception.", 0) == 0)
    if (const auto close = msg.find("] "); close != std::string::npos) msg.erase(0, close + 2);
  if (msg.rfind("parse error", 0) == 0)
    if (const auto colon = msg.find(": "); colon != std::string::npos) msg.erase(0, colon + 2);
  return msg;
}

std::string shortText(const Json& v) {
  std::string s;
  appendShort(v, s);
  // A text of exactly 40 bytes stays whole; from 41 on, the first 37 and three dots make 40 again.
  if (s.size() > kShortText) s = s.substr(0, kShortText - 3) + "...";
  return s;
}

std::string describe(const Json& v) { return cat(kindOf(v), " ", shortText(v)); }

// Never returns, and the readers rely on that: the code after each check assumes it passed. For
// the integer 5 read as a boolean under the name "x" the message is "x: expected true or false,
// got an integer 5".
void mismatch(std::string_view what, std::string_view expected, const Json& v) {
  throw LoadError(cat(label(what), "expected ", expected, ", got ", describe(v)));
}

float number(const Json& v, std::string_view what) {
  if (!v.is_number() || !std::isfinite(v.get<float>())) mismatch(what, "a number", v);
  return v.get<float>();
}

double number(const Json& v, std::string_view what, double lo, double hi) {
  // Both bounds are inclusive. The comparison is negated as a whole so that NaN, for which each
  // comparison is false, is refused too.
  if (!v.is_number() || !(v.get<double>() >= lo && v.get<double>() <= hi))
    mismatch(what, cat("a number ", lo, "..", hi), v);
  return v.get<double>();
}

std::int64_t whole(const Json& v, std::string_view what, std::int64_t lo, std::int64_t hi) {
  bool ok = false;
  std::int64_t out = 0;
  // Must come before the signed test, which is true for unsigned values as well. Above the int64
  // maximum the cast would turn 9223372036854775808 negative, so `ok` is settled on the unsigned
  // value.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    ok = u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    out = static_cast<std::int64_t>(u);
  } else if (v.is_number_integer()) {
    ok = true;
    out = v.get<std::int64_t>();
  }
  // A number stored as floating point, even 3.0, leaves `ok` false and is refused.
  if (!ok || out < lo || out > hi) {
    // A range that covers all of int is no real limit to the reader of the message, so its bounds
    // are left out.
    const bool anyInt = lo <= std::numeric_limits<int>::min() && hi >= std::numeric_limits<int>::max();
    mismatch(what, anyInt ? std::string("a whole number") : cat("a whole number ", std::to_string(lo), "..", std::to_string(hi)), v);
  }
  return out;
}

// The cast cannot lose anything, because whole has already held the value between two int bounds.
int integer(const Json& v, std::string_view what, int lo, int hi) { return static_cast<int>(whole(v, what, lo, hi)); }

std::string string(const Json& v, std::string_view what) {
  if (!v.is_string()) mismatch(what, "a string", v);
  return v.get<std::string>();
}

bool boolean(const Json& v, std::string_view what) {
  if (!v.is_boolean()) mismatch(what, "true or false", v);
  return v.get<bool>();
}

// "#ff8000" gives 1, about 0.502, 0 and alpha 1. Numbers in a list are taken as they are, without
// clamping to 0..1, and a list of three leaves alpha as Color's default construction set it.
Color color(const Json& v, std::string_view what) {
  const char* expected = "[r, g, b(, a)] or \"#rrggbb(aa)\"";
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                    s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) mismatch(what, expected, v);
    return {hexPair(s, 1), hexPair(s, 3), hexPair(s, 5), s.size() == 9 ? hexPair(s, 7) : 1.0f};
  }
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) mismatch(what, expected, v);
  Color c;
  float* parts[] = {&c.r, &c.g, &c.b, &c.a};
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number() || !std::isfinite(v[i].get<float>())) mismatch(what, expected, v);
    *parts[i] = v[i].get<float>();
  }
  return c;
}

Vec2 vec2(const Json& v, std::string_view what) { return vec<2>(v, what); }
Vec3 vec3(const Json& v, std::string_view what) { return vec<3>(v, what); }
Vec4 vec4(const Json& v, std::string_view what) { return vec<4>(v, what); }

// Returns the argument itself, so the result is valid only as long as `v` is.
const Json& array(const Json& v, std::string_view what) {
  if (!v.is_array()) mismatch(what, "a list", v);
  return v;
}

const Json& object(const Json& v, std::string_view what) {
  if (!v.is_object()) mismatch(what, "an object", v);
  return v;
}

// A value that is not an object gives an empty list, so checkKeys accepts it; the kind has to be
// checked separately with object.
std::vector<std::string> unknownKeys(const Json& object, std::initializer_list<std::string_view> known) {
  std::vector<std::string> out;
  if (!object.is_object()) return out;
  for (auto it = object.begin(); it != object.end(); ++it)
    if (std::find(known.begin(), known.end(), std::string_view(it.key())) == known.end()) out.push_back(it.key());
  return out;
}

// Names only the first unknown key in the object's iteration order, even when there are several.
void checkKeys(const Json& object, std::initializer_list<std::string_view> known, std::string_view what) {
  const std::vector<std::string> extra = unknownKeys(object, known);
  if (!extra.empty()) throw LoadError(cat(label(what), "unknown key \"", extra.front(), "\""));
}

}  // namespace hm::jsonread
