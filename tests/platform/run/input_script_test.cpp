/*
 * Checks the script that maps frame numbers to touches and held keys. JSON text or a file is
 * parsed into a script, which is then asked for single frames, directly or through a cursor, and
 * the answers are compared as RawInput values. Scripts built in code go the other way too: written
 * as JSON, parsed back and compared frame by frame. Text that must be refused is checked by its
 * error, which names the source and stays on one line. Each test builds its own scripts, so they
 * can run in any order.
 */
#include "platform/run/input_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace hm {
namespace {

// Covers the three kinds of entry: a single frame (10), a range with both ends included (11 to
// 40), and a canceled touch at a fractional position (41). The parsing and file loading tests both
// rely on 41 being the last frame.
const char* kExample = R"({
  "seed": 7,
  "frames": [
    {"frame": 10, "touches": [{"id": 0, "x": 100, "y": 200}]},
    {"frame": 11, "until": 40, "keys": ["w", "left shift"]},
    {"frame": 41, "touches": [{"id": 0, "x": 100.5, "y": 200, "canceled": true}]}
  ]
})";

// On a parse error the test is marked failed and an empty script is returned, so the caller
// carries on without reading an empty optional.
InputScript parseOrFail(const std::string& text) {
  std::string error;
  auto script = InputScript::parse(text, "test.json", error);
  EXPECT_TRUE(script) << error;
  return script ? *script : InputScript();
}

// Order counts: keys and touches must match position by position. The ASSERT on the sizes leaves
// this helper before the loop could index past the shorter list, but the calling test continues.
void expectSame(const RawInput& a, const RawInput& b) {
  EXPECT_EQ(a.keysHeld, b.keysHeld);
  ASSERT_EQ(a.touches.size(), b.touches.size());
  for (std::size_t i = 0; i < a.touches.size(); ++i) {
    EXPECT_EQ(a.touches[i].fingerId, b.touches[i].fingerId);
    EXPECT_EQ(a.touches[i].position, b.touches[i].position);
    EXPECT_EQ(a.touches[i].canceled, b.touches[i].canceled);
  }
}

TEST(InputScriptTest, ParsesFramesAndRanges) {
  const InputScript script = parseOrFail(kExample);
  EXPECT_EQ(script.seed(), std::optional<std::uint64_t>(7));
  EXPECT_EQ(script.lastFrame(), 41);

  const RawInput first = script.frame(10);
  ASSERT_EQ(first.touches.size(), 1u);
  EXPECT_EQ(first.touches[0].position, Vec2(100, 200));
  EXPECT_FALSE(first.touches[0].canceled);
  EXPECT_TRUE(first.keysHeld.empty());

  // Both ends of the range and a frame inside it, to catch a range that is off by one at either
  // side.
  for (std::int64_t n : {11, 25, 40}) {
    EXPECT_EQ(script.frame(n).keysHeld, (std::vector<Key>{Key::W, Key::LeftShift})) << n;
    EXPECT_TRUE(script.frame(n).touches.empty()) << n;
  }
  const RawInput last = script.frame(41);
  ASSERT_EQ(last.touches.size(), 1u);
  EXPECT_TRUE(last.touches[0].canceled);
  EXPECT_EQ(last.touches[0].position.x, 100.5f);
  // Frames that no entry covers, before, between and after the entries, give empty input rather
  // than an error. 9 and 42 are the direct neighbours of covered frames.
  for (std::int64_t n : {0, 1, 9, 42, 1000}) {
    expectSame(script.frame(n), RawInput{});
  }
}

TEST(InputScriptTest, OverlappingEntriesMerge) {
  // Out of order on purpose; frame 5 is covered by all three.
  const InputScript script = parseOrFail(R"({"frames": [
    {"frame": 5, "keys": ["a", "space"], "touches": [{"id": 2, "x": 1, "y": 2}]},
    {"frame": 1, "until": 5, "keys": ["w", "a"], "touches": [{"id": 1, "x": 3, "y": 4}]},
    {"frame": 5, "until": 6, "keys": ["w"]}
  ]})");
  EXPECT_FALSE(script.seed());
  const RawInput five = script.frame(5);
  // The first entry in the text lists only a and space, yet W comes out first. W and A are each
  // held by two of the entries but appear once.
  EXPECT_EQ(five.keysHeld, (std::vector<Key>{Key::W, Key::A, Key::Space}));
  ASSERT_EQ(five.touches.size(), 2u);
  // Finger 1 comes first although its entry is second in the text.
  EXPECT_EQ(five.touches[0].fingerId, 1);
  EXPECT_EQ(five.touches[1].fingerId, 2);
  // Frame 6 is covered by the last entry alone and frame 4 by the middle one alone, so nothing
  // held only on frame 5 may leak into its neighbours.
  EXPECT_EQ(script.frame(6).keysHeld, std::vector<Key>{Key::W});
  EXPECT_EQ(script.frame(4).keysHeld, (std::vector<Key>{Key::W, Key::A}));
  EXPECT_EQ(script.lastFrame(), 6);
  // An empty script answers 0, which cannot be mistaken for a real entry because entries start at
  // frame 1.
  EXPECT_EQ(InputScript().lastFrame(), 0);
}

TEST(InputScriptTest, ErrorsAreOneLineAndSayWhat) {
  // The first case shows how places are counted, from 1: on the third line the closing brace after
  // the stray comma is character 17, and that brace is the offending character. The later cases
  // look only for the part that names the faulty key or entry, so the rest of the wording may
  // change.
  const struct {
    const char* text;
    const char* expected;  // part of the message
  } cases[] = {
      {"{\n  \"frames\": [\n    {\"frame\": 1,}\n  ]\n}", "test.json: line 3, column 17: "},
      {"", "test.json: line 1, column 1: "},
      {"[]", "object"},
      {"{}", "\"frames\""},
      {R"({"frames": {}})", "\"frames\""},
      {R"({"frames": [], "sede": 1})", "'sede'"},
      {R"({"frames": [3]})", "frames[0]"},
      {R"({"frames": [{"until": 3}]})", "\"frame\""},
      {R"({"frames": [{"frame": 0}]})", "\"frame\""},
      {R"({"frames": [{"frame": -2}]})", "\"frame\""},
      {R"({"frames": [{"frame": 1.5}]})", "\"frame\""},
      {R"({"frames": [{"frame": "1"}]})", "\"frame\""},
      {R"({"frames": [{"frame": 1}, {"frame": 5, "until": 4}]})", "frames[1]: \"until\" (4) is before \"frame\" (5)"},
      {R"({"frames": [{"frame": 1, "touches": [{"id": 0, "x": 1}]}]})", "\"x\" and \"y\""},
      {R"({"frames": [{"frame": 1, "touches": [{"id": 0, "x": "1", "y": 2}]}]})", "\"x\" and \"y\""},
      {R"({"frames": [{"frame": 1, "touches": [{"x": 1, "y": 2}]}]})", "\"id\""},
      {R"({"frames": [{"frame": 1, "touches": [{"id": 0.5, "x": 1, "y": 2}]}]})", "\"id\""},
      {R"({"frames": [{"frame": 1, "touches": [{"id": 0, "x": 1, "y": 2, "cancelled": true}]}]})", "'cancelled'"},
      {R"({"frames": [{"frame": 1, "keys": ["w", "jump"]}]})", "unknown key 'jump'"},
      {R"({"frames": [{"frame": 1, "keys": [3]}]})", "\"keys\""},
      {R"({"frames": [{"frame": 1, "key": ["w"], "tocuhes": []}]})", "'key', 'tocuhes'"},
      {R"({"seed": -1, "frames": []})", "\"seed\""},
      {R"({"seed": 1.5, "frames": []})", "\"seed\""},
      {R"({"seed": "7", "frames": []})", "\"seed\""},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::parse(c.text, "test.json", error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << "\n  gave: " << error;
    // The error must start with the source name handed to parse, whatever went wrong.
    EXPECT_EQ(error.rfind("test.json: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(InputScriptTest, ScriptsAskingForTooMuchAreRefusedInOneLine) {
  // Generated: a frame with 100,000 fingers (touch matching once took seconds on
  // it), and entries far past any run.
  std::string crowd = R"({"frames": [{"frame": 1, "touches": [)";
  // The comma goes before each touch but the first, which keeps the list valid JSON. The ids all
  // differ, so only the number of touches is at fault.
  for (int i = 0; i < 100'000; ++i) crowd += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"x":1,"y":2})";
  crowd += "]}]}";
  // The oversized frame numbers still fit a signed 64-bit integer (the second is one below its
  // maximum), so it is the limit of 100000000 that must refuse them, not a failed conversion.
  const struct {
    std::string text;
    const char* expected;
  } cases[] = {
      {crowd, "test.json: frames[0]: \"touches\" holds 100000 touches; a frame has at most 64"},
      {R"({"frames": [{"frame": 1000000000000}]})", "test.json: frames[0]: \"frame\" must be a whole number from 1 to 100000000"},
      {R"({"frames": [{"frame": 1, "until": 9223372036854775806}]})",
       "test.json: frames[0]: \"until\" must be a whole number up to 100000000"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Only the first 80 characters are printed on failure, since the crowd text runs to megabytes.
    EXPECT_FALSE(InputScript::parse(c.text, "test.json", error)) << c.text.substr(0, 80);
    // The whole message is compared here, so changing its wording or a limit means changing this
    // table.
    EXPECT_EQ(error, c.expected);
  }
  // Exactly 64 touches, the most a frame may have, must still be accepted.
  std::string sixtyFour = R"({"frames": [{"frame": 1, "touches": [)";
  for (int i = 0; i < 64; ++i) sixtyFour += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"x":1,"y":2})";
  sixtyFour += "]}]}";
  std::string error;
  EXPECT_TRUE(InputScript::parse(sixtyFour, "test.json", error)) << error;
}

TEST(InputScriptTest, JsonRoundTrip) {
  InputScript script;
  // The largest unsigned 64-bit value. Read through a double it would round to 2^64, and a signed
  // integer could not hold it, so it shows that the seed keeps its full width.
  script.setSeed(18446744073709551615ull);
  // An entry is its first frame, its last frame and the input held on all of them. The ones added
  // here are out of order, and 3 to 5 overlaps 4 to 9, so the written text has to preserve merged
  // frames too.
  script.add({3, 5, {{{0, {0.1f, 149.7f}}, {4, {-2.5f, 1e-3f}, true}}, {}}});
  script.add({1, 1, {{}, {Key::Escape, Key::F12, Key::RightControl}}});
  script.add({4, 9, {{}, {Key::Space}}});
  script.add({20, 22, {{{1, {1280, 720}}}, {Key::Num0}}});
  script.add({30, 30, {}});  // no input: nothing to write

  std::string error;
  const auto back = InputScript::parse(script.toJson(), "round trip", error);
  ASSERT_TRUE(back) << error << "\n" << script.toJson();
  EXPECT_EQ(back->seed(), script.seed());
  // 22 and not 30, because the empty entry at frame 30 leaves no trace in the text.
  EXPECT_EQ(back->lastFrame(), 22);
  // Runs from before the first entry to just after frame 30, so gaps are compared as well as
  // covered frames.
  for (std::int64_t n = 0; n <= 31; ++n) {
    SCOPED_TRACE(n);
    expectSame(back->frame(n), script.frame(n));
  }
  // Even with nothing to say, toJson has to write a "frames" list, since parse refuses a document
  // without one.
  const auto empty = InputScript::parse(InputScript().toJson(), "empty", error);
  ASSERT_TRUE(empty) << error;
  EXPECT_FALSE(empty->seed());
  EXPECT_EQ(empty->lastFrame(), 0);
}

TEST(InputScriptTest, RecordingsComeBackBitForBit) {
  // Positions that text easily gets wrong: shortest forms read through a double,
  // neighbours of round numbers, tiny and huge values, the sign of zero.
  const float awkward[] = {0.1f,
                           1.0f / 3.0f,
                           639.5f,
                           std::nextafter(640.0f, 0.0f),
                           std::nextafter(640.0f, 1e9f),
                           16777217.0f,
                           3.4028235e38f,
                           1e-7f,
                           1.17549435e-38f,
                           1e-45f,
                           -0.0f,
                           -719.999f,
                           7.038531e-26f};
  InputScript script;
  std::int64_t frame = 1;
  // Each value gets a frame of its own, with the frame number as finger id, and is used with both
  // signs: frame 1 holds finger 1 at (0.1, -0.1).
  for (float v : awkward) {
    script.add({frame, frame, {{{static_cast<int>(frame), {v, -v}}}, {}}});
    ++frame;
  }
  // Every key by its name, held in order.
  RawInput keys;
  // Walks the enum up to Count, so a newly added key is covered without touching this test, and
  // one whose name does not read back fails it.
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) keys.keysHeld.push_back(static_cast<Key>(k));
  // The 13 values above used frames 1 to 13, so the keys are held on frames 14 to 16.
  script.add({frame, frame + 2, keys});

  // Besides its frames, a recording carries facts about the run. The quotes in the scene name
  // check that strings are escaped when written.
  script.setSeed(99);
  script.run().scene = "Ghost \"Room\"";
  script.run().screen = std::pair<int, int>(1920, 1080);
  script.run().prefs = std::map<std::string, int, std::less<>>{{"consent", 1}, {"sensitivity", -3}};
  script.run().endFrame = 5400;
  script.run().digest = "0123456789abcdef";
  script.run().lastLine = "outcome=stair time=301.5 health=2 items=4";

  std::string error;
  const std::string text = script.toJson();
  const auto back = InputScript::parse(text, "recording", error);
  ASSERT_TRUE(back) << error << "\n" << text;
  // Goes one frame past the last entry, to 17, where both sides must be empty.
  for (std::int64_t n = 1; n <= frame + 3; ++n) {
    const RawInput a = script.frame(n), b = back->frame(n);
    ASSERT_EQ(a.touches.size(), b.touches.size()) << n;
    for (std::size_t t = 0; t < a.touches.size(); ++t) {
      // Compares bits because -0.0f == 0.0f is true, so an ordinary comparison would miss a lost
      // sign.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(a.touches[t].position.x), std::bit_cast<std::uint32_t>(b.touches[t].position.x))
          << a.touches[t].position.x << " came back as " << b.touches[t].position.x;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(a.touches[t].position.y), std::bit_cast<std::uint32_t>(b.touches[t].position.y))
          << a.touches[t].position.y << " came back as " << b.touches[t].position.y;
    }
    EXPECT_EQ(a.keysHeld, b.keysHeld) << n;
  }
  EXPECT_EQ(back->seed(), std::optional<std::uint64_t>(99));
  EXPECT_EQ(back->run().scene, script.run().scene);
  EXPECT_EQ(back->run().screen, script.run().screen);
  EXPECT_EQ(back->run().prefs, script.run().prefs);
  EXPECT_EQ(back->run().endFrame, script.run().endFrame);
  EXPECT_EQ(back->run().digest, script.run().digest);
  EXPECT_EQ(back->run().lastLine, script.run().lastLine);
  // The three frames of held keys are written once.
  EXPECT_NE(text.find("\"until\":" + std::to_string(frame + 2)), std::string::npos) << text;

  // Each of these has a valid, empty frame list, so the refusal can only come from the run field
  // beside it.
  const struct {
    const char* text;
    const char* expected;
  } bad[] = {
      {R"({"frames": [], "screen": [1280]})", "\"screen\""},
      {R"({"frames": [], "prefs": {"consent": "yes"}})", "'consent'"},
      {R"({"frames": [], "endFrame": -1})", "\"endFrame\""},
      {R"({"frames": [], "digest": "0123"})", "\"digest\""},
      {R"({"frames": [], "scene": 3})", "\"scene\""},
      {R"({"frames": [], "lastLine": "two\nlines"})", "\"lastLine\""},
      // A recording that would run for ever, and a screen its own run could not have.
      {R"({"frames": [], "endFrame": 1000000000000})", "\"endFrame\" must be a whole number from 0 to 100000000"},
      {R"({"frames": [], "screen": [0, 0]})", "each from 16 to 16384"},
      {R"({"frames": [], "screen": [99999, 720]})", "each from 16 to 16384"},
  };
  for (const auto& c : bad) {
    EXPECT_FALSE(InputScript::parse(c.text, "test.json", error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << "\n  gave: " << error;
  }
}

TEST(InputScriptTest, ACursorPlaysTheSameFramesAsRandomAccess) {
  // Frame 3 is covered by three entries, one of which ends at 4 while another goes on to 9. Frames
  // 13 to 19 have no entry at all, so a cursor must both drop finished entries and wait for later
  // ones.
  const InputScript script = parseOrFail(R"({"frames": [
    {"frame": 2, "until": 9, "keys": ["w"]},
    {"frame": 3, "touches": [{"id": 1, "x": 5, "y": 6}]},
    {"frame": 3, "until": 4, "keys": ["a", "w"]},
    {"frame": 8, "until": 12, "touches": [{"id": 2, "x": 7, "y": 8}]},
    {"frame": 20, "keys": ["space"]}
  ]})");
  InputScript::Cursor cursor(script);
  // The cursor is asked in rising order, as a run plays, while script.frame answers each number on
  // its own and serves as the reference.
  for (std::int64_t n = 1; n <= 22; ++n) {
    SCOPED_TRACE(n);
    expectSame(cursor.at(n), script.frame(n));
  }
}

TEST(InputScriptTest, LoadReadsAFileAndNamesItInErrors) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("hm_input_script_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string good = (dir / "good.json").string(), bad = (dir / "bad.json").string();
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before load opens it.
  std::ofstream(good) << kExample;
  std::ofstream(bad) << "{\"frames\": [}";

  std::string error;
  const auto script = InputScript::load(good, error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->lastFrame(), 41);
  EXPECT_FALSE(InputScript::load(bad, error));
  // The error starts with the full path as given to load. Column 13 is the closing brace that
  // stands where a list element should be.
  EXPECT_EQ(error.rfind(bad + ": line 1, column 13: ", 0), 0u) << error;
  EXPECT_FALSE(InputScript::load((dir / "missing.json").string(), error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hm
