// The one JSON parser and its value readers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "platform/core/errors.h"
#include "platform/scene/json_read.h"

namespace hm {
namespace {

using jsonread::Json;

// Returns the message of the LoadError, or "" when the text parses. Any other exception type
// passes through and fails the test.
std::string parseError(const std::string& text) {
  try {
    jsonread::parse(text);
  } catch (const LoadError& e) {
    return e.what();
  }
  return "";
}

TEST(JsonReadTest, NestingUpToTheLimitParsesAndBracketsInStringsDoNotCount) {
  const int n = jsonread::kMaxDepth;
  EXPECT_EQ(parseError(std::string(n, '[') + std::string(n, ']')), "");
  // The escaped quote does not end the string, so the brace after it is still text. A depth count
  // that overlooked the backslash would go wrong here.
  EXPECT_EQ(parseError("[\"" + std::string(1000, '[') + "\\\"{\"]"), "");
  // The column is that of the first bracket past the limit, number 257.
  EXPECT_EQ(parseError(std::string(n + 1, '[') + std::string(n + 1, ']')),
            "line 1, column 257: nested deeper than 256 levels");
}

TEST(JsonReadTest, ShortTextStopsEarlyInAHugeValue) {
  Json deep = Json::array();
  // Moving the value into its new wrapper avoids copying the whole nest on every pass.
  for (int i = 0; i < 100000; ++i) deep = Json::array({std::move(deep)});  // far past what dump() survives
  const std::string s = jsonread::shortText(deep);
  // 37 brackets and three dots make 40 characters, the same cap the long string below meets.
  EXPECT_EQ(s, std::string(37, '[') + "...");
  EXPECT_EQ(jsonread::shortText(Json(std::string(1000000, 'x'))).size(), 40u);
  EXPECT_EQ(jsonread::describe(Json::parse(R"({"a": [1, 2]})")), "an object {\"a\":[1,2]}");
}

TEST(JsonReadTest, ReadersNameWhatTheyExpected) {
  struct Case {
    const char* json;
    std::function<void(const Json&)> read;
    const char* error;  // empty: accepted
  };
  // 1e39 is a valid double but too large for a float, so the reader refuses what the parser
  // accepts. With an empty name the "n: " prefix disappears, and with the full int range the
  // limits do too. In the accepted colour the last pair, 80, is hexadecimal for 128, hence an
  // alpha of 128/255.
  const Case cases[] = {
      {"1e39", [](const Json& v) { jsonread::number(v, "f"); }, "f: expected a number, got a number 1e+39"},
      {"2.5", [](const Json& v) { jsonread::number(v, "f", 0, 2); }, "f: expected a number 0..2, got a number 2.5"},
      {"3", [](const Json& v) { jsonread::integer(v, "n", 1, 3); }, ""},
      {"18446744073709551615", [](const Json& v) { jsonread::whole(v, "n", 0, 10); },
       "n: expected a whole number 0..10, got an integer 18446744073709551615"},
      {"1.5", [](const Json& v) { jsonread::integer(v, "", -2147483647 - 1, 2147483647); },
       "expected a whole number, got a number 1.5"},
      {"\"#12345\"", [](const Json& v) { jsonread::color(v, "c"); },
       "c: expected [r, g, b(, a)] or \"#rrggbb(aa)\", got a string \"#12345\""},
      {"\"#ff000080\"", [](const Json& v) { EXPECT_FLOAT_EQ(jsonread::color(v, "c").a, 128 / 255.0f); }, ""},
      {"[1, 2]", [](const Json& v) { jsonread::vec3(v, "p"); }, "p: expected a list of 3 numbers, got a list [1,2]"},
      {R"({"a": 1, "b": 2})", [](const Json& v) { jsonread::checkKeys(v, {"a"}, "thing"); },
       "thing: unknown key \"b\""},
  };
  for (const Case& c : cases) {
    std::string error;
    try {
      // Parsing happens inside the try as well, so a parse failure would show up as a wrong
      // message. A reader that accepts its value leaves error empty, matching "".
      c.read(jsonread::parse(c.json));
    } catch (const LoadError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error) << c.json;
  }
}

}  // namespace
}  // namespace hm
