// The hollowmay program from the outside: exit codes, headless runs, the component list.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include "support/program.h"
#include <unistd.h>

namespace {

using Result = hm::test::ProgramResult;

// Runs the program with `args`; standard error goes to the output when `withErr`.
// `prefix` goes before the program (such as a `timeout` for a run that might block).
Result run(const std::string& args, bool withErr = true, const std::string& prefix = "") {
  std::string cmd = prefix + std::string(HM_BINARY_PATH) + " " + args + (withErr ? " 2>&1" : " 2>/dev/null");
  return hm::test::runCommand(cmd);
}

std::filesystem::path tempDir() {
  auto dir = std::filesystem::temp_directory_path() / ("hm_cli_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(CliTest, HeadlessRunsTheFirstSceneAndExitsZero) {
  auto dir = tempDir();
  Result r = run("--headless --frames 30 --log --prefs " + (dir / "prefs.json").string());
  EXPECT_EQ(r.code, 0) << r.out;
  std::filesystem::remove_all(dir);
}

TEST(CliTest, BadArgumentsAndBadFilesGiveTheirExitCodes) {
  auto dir = tempDir();
  std::ofstream(dir / "bad_input.json") << "{\"frames\": [ {\"frame\": 0} ]}";
  std::string prefs = " --prefs " + (dir / "prefs.json").string();
  // Hostile files: a number beyond double range, objects nested far too deep.
  std::ofstream(dir / "overflow_input.json") << "{\"seed\": 1e400, \"frames\": []}";
  std::filesystem::create_directories(dir / "content" / "scenes");
  std::ofstream(dir / "content" / "scenes.json") << R"({"scenes": ["Overflow", "Deep"]})";
  std::ofstream(dir / "content" / "scenes" / "Overflow.json") << R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})";
  std::string deep = R"({"name": "A"})";
  for (int i = 0; i < 5000; ++i) deep = R"({"name": "A", "children": [)" + deep + "]}";
  std::ofstream(dir / "content" / "scenes" / "Deep.json") << R"({"objects": [)" + deep + "]}";
  const std::string content = " --content " + (dir / "content").string();
  struct Case {
    std::string args;
    int code;
    std::string says;
  };
  const Case cases[] = {
      {"--frames", 2, "--frames"},
      {"--no-such-flag", 2, "no-such-flag"},
      {"--headless", 2, "--headless needs --frames N"},
      {"--headless --frames 5 --screen big", 2, "--screen takes WxH"},
      {"--headless --frames 5 --scene Nowhere" + prefs, 3, "no scene named 'Nowhere'"},
      {"--headless --frames 5 --input " + (dir / "bad_input.json").string() + prefs, 2, "bad_input.json"},
      {"--headless --autoplay --input " + (dir / "bad_input.json").string() + prefs, 2, "--autoplay and --input"},
      {"--headless --autoplay --difficulty IMPOSSIBLE" + prefs, 2, "--difficulty"},
      {"--headless --frames 5 --difficulty HARD" + prefs, 2, "--difficulty, --level, --time-limit and --watch-intro are for --autoplay"},
      {"--headless --frames 5 --level Scen1" + prefs, 2, "--difficulty, --level, --time-limit and --watch-intro are for --autoplay"},
      {"--headless --frames 5 --watch-intro" + prefs, 2, "--difficulty, --level, --time-limit and --watch-intro are for --autoplay"},
      {"--headless --autoplay --level Attic" + prefs, 2, "--level"},
      {"--headless --frames 5 --tour" + prefs, 2, "--tour is for --autoplay"},
      {"--headless --autoplay --level Scen2 --ending roof" + prefs, 2, "--ending"},
      {"--headless --autoplay --ending family" + prefs, 2, "--ending is for --autoplay --level Scen2"},
      {"--headless --autoplay --time-limit -3" + prefs, 2, "--time-limit"},
      {"--headless --frames 5 --speed 0" + prefs, 2, "--speed"},
      {"--headless --frames 5 --record " + (dir / "nowhere" / "run.json").string() + prefs, 2, "no folder"},
      {"--headless --frames 5 --input " + (dir / "overflow_input.json").string() + prefs, 2,
       "overflow_input.json: line 1, column 10: number overflow parsing '1e400'"},
      {"--headless --frames 5 --scene Overflow" + content + prefs, 3,
       "Overflow.json: line 1, column 41: number overflow parsing '1e400'"},
      {"--headless --frames 5 --scene Deep" + content + prefs, 3,
       "Deep.json: line 1, column 3443: nested deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    // One line of reason.
    EXPECT_LE(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.args << "\n" << r.out;
  }
  std::filesystem::remove_all(dir);
}

TEST(CliTest, HostileFlagsAndFilesAreRefusedInOneLine) {
  // Each of these was accepted, wrapped, blocked, read until memory ran out, or
  // replaced a device; now each is refused up front with exit 2 and one short line.
  auto dir = tempDir();
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string prefs = " --prefs " + (dir / "prefs.json").string();
  const std::string run5 = "--headless --frames 5" + prefs;
  struct Case {
    std::string args;
    std::string says;
  };
  const Case cases[] = {
      {"--headless --frames 9223372036854775808" + prefs, "--frames takes a whole number from 1 to 100000000"},
      {"--headless --frames 99999999999999999999" + prefs, "--frames takes a whole number"},
      {"--headless --frames 0" + prefs, "--frames takes a whole number from 1 to 100000000, not '0'"},
      {"--headless --frames 1e3" + prefs, "--frames takes a whole number"},
      {run5 + " --seed -1", "--seed takes a whole number from 0 to 18446744073709551615, not '-1'"},
      {run5 + " --seed 18446744073709551616", "--seed takes a whole number"},
      {"--headless --autoplay --time-limit nan" + prefs, "--time-limit takes a number of seconds"},
      {"--headless --autoplay --time-limit inf" + prefs, "--time-limit takes a number of seconds"},
      {"--headless --autoplay --time-limit 1e30" + prefs, "at most 1000000"},
      {run5 + " --screen 00x00", "--screen takes WxH"},
      {run5 + " --screen 99999x99999", "each side from 16 to 16384"},
      {run5 + " --screen 1280x720x3", "--screen takes WxH"},
      // (A FIFO and a folder stand for devices such as /dev/full: a broken build would
      // replace a real device for the whole machine.)
      {run5 + " --record " + fifo, "--record: '" + fifo + "' is not a regular file"},
      {run5 + " --record " + dir.string(), "is not a regular file"},
      {run5 + " --input " + fifo, "not a regular file"},
      {run5 + " --input /dev/zero", "not a regular file"},
  };
  for (const Case& c : cases) {
    Result r = run(c.args, true, "timeout -k 5 120 ");  // a blocked run fails instead of hanging
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.args << "\n" << r.out;
    EXPECT_LT(r.out.size(), 200u) << c.args << "\n" << r.out;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_directory(dir));

  // Preferences that are not a file: the run goes on with defaults and says so once.
  for (const std::string& at : {fifo, std::string("/")}) {
    Result r = run("--headless --frames 5 --log --prefs " + at, true, "timeout -k 5 120 ");
    EXPECT_EQ(r.code, 0) << at << "\n" << r.out;
    EXPECT_NE(r.out.find("warning: preferences path '" + at + "' is not a regular file"), std::string::npos) << r.out;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  std::filesystem::remove_all(dir);
}

TEST(CliTest, ComponentsAreListedWithFieldsAndOperations) {
  Result r = run("--components", false);
  EXPECT_EQ(r.code, 0);
  // Every line: a name, a tab, then fields and operations.
  std::size_t lines = 0, start = 0;
  while (start < r.out.size()) {
    std::size_t end = r.out.find('\n', start);
    std::string line = r.out.substr(start, end - start);
    EXPECT_NE(line.find('\t'), std::string::npos) << line;
    ++lines;
    start = end == std::string::npos ? r.out.size() : end + 1;
  }
  EXPECT_GT(lines, 0u);
}

TEST(CliTest, TheCheckerPassesTheShippedScenesAndNamesWhatIsWrong) {
  Result shipped = run("--check", false);
  EXPECT_EQ(shipped.code, 0) << shipped.out;
  EXPECT_NE(shipped.out.find(" problems\n"), std::string::npos) << shipped.out;

  Result broken = run(std::string("--content ") + HM_TEST_FIXTURES + " --check CheckBroken", false);
  EXPECT_EQ(broken.code, 1) << broken.out;
  EXPECT_NE(broken.out.find("CheckBroken: error: scene error: FPSControllerNEW on \"Player\": reference 'joystick' "
                            "is not set (update)\n"),
            std::string::npos)
      << broken.out;
  EXPECT_NE(broken.out.find("CheckBroken: warning: texture 'textures/nowhere.png'"), std::string::npos) << broken.out;
  // The mover's other empty references, found before the run.
  for (const char* field : {"footstepScriptHolder", "headBobAnimHolder", "playerHand"})
    EXPECT_NE(broken.out.find(std::string("CheckBroken: FPSControllerNEW on \"Player\": reference '") + field +
                              "' is not set\n"),
              std::string::npos)
        << field << "\n" << broken.out;
  EXPECT_NE(broken.out.find("CheckBroken: MeshRenderer.mainTexture on \"Wall\" draws the missing-texture "
                            "placeholder for 'textures/nowhere.png'\n"),
            std::string::npos)
      << broken.out;
  EXPECT_NE(broken.out.find("checked 1 scene: 6 problems"), std::string::npos) << broken.out;

  EXPECT_EQ(run("Menu").code, 2);  // scene names belong to --check
}

TEST(CliTest, HelpDocumentsTheOptions) {
  Result r = run("--help");
  EXPECT_EQ(r.code, 0);
  for (const char* opt : {"--headless", "--frames", "--scene", "--seed", "--input", "--record", "--autoplay",
                          "--difficulty", "--time-limit", "--digest", "--speed", "--prefs", "--log", "--components",
                          "--check"})
    EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

// Drags on the joystick and look areas, taps all over, some keys: the same every time.
std::string wanderScript(int frames) {
  std::string out = "{\"frames\": [";
  for (int f = 1; f <= frames; ++f) {
    const float t = static_cast<float>(f % 70);
    out += std::string(f > 1 ? ",\n" : "\n") + "{\"frame\": " + std::to_string(f) + ", \"touches\": [";
    out += "{\"id\": 1, \"x\": " + std::to_string(150.25f + 2.5f * t) + ", \"y\": " +
           std::to_string(120.125f + 1.75f * t) + "}";
    if (f % 40 < 25)
      out += ", {\"id\": 2, \"x\": " + std::to_string(900.5f - 4.0f * (f % 40)) + ", \"y\": 400.75}";
    if (f % 37 < 2) out += ", {\"id\": 3, \"x\": " + std::to_string((f * 97) % 1280) + ", \"y\": " +
                           std::to_string((f * 53) % 720) + "}";
    out += "]";
    if (f % 150 > 120) out += ", \"keys\": [\"w\"]";
    out += "}";
  }
  return out + "\n]}\n";
}

std::string digestLine(const std::string& out) {
  const auto at = out.rfind("digest=");
  return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

// Every shipped scene, recorded in one process and replayed in another (other
// addresses), reaches the same state at the same frame.
TEST(CliTest, RecordedRunsReplayExactlyOnEveryShippedScene) {
  auto dir = tempDir();
  const std::string script = (dir / "wander.json").string();
  std::ofstream(script) << wanderScript(480);
  std::ifstream list(std::string(HM_CONTENT_DIR) + "/scenes.json");
  std::string text((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
  int scenes = 0;
  for (std::size_t at = text.find('"', text.find('[')); at != std::string::npos && at < text.find(']');
       at = text.find('"', text.find('"', at + 1) + 1)) {
    const std::string scene = text.substr(at + 1, text.find('"', at + 1) - at - 1);
    if (!std::filesystem::exists(std::string(HM_CONTENT_DIR) + "/scenes/" + scene + ".json")) continue;
    ++scenes;
    const std::string rec = (dir / (scene + ".rec.json")).string();
    Result first = run("--headless --scene " + scene + " --input " + script + " --frames 480 --digest --record " + rec +
                           " --prefs " + (dir / (scene + ".prefs.json")).string(),
                       false);
    ASSERT_EQ(first.code, 0) << scene << "\n" << first.out;
    EXPECT_NE(digestLine(first.out).find(" frame=480"), std::string::npos) << scene << "\n" << first.out;
    Result replay = run("--headless --digest --input " + rec);
    EXPECT_EQ(replay.code, 0) << scene << "\n" << replay.out;
    EXPECT_EQ(digestLine(replay.out), digestLine(first.out)) << scene;
  }
  EXPECT_GE(scenes, 3);
  std::filesystem::remove_all(dir);
}

// When the build has the automatic player, its recorded run replays exactly too.
TEST(CliTest, AnAutomaticRunReplaysExactly) {
  auto dir = tempDir();
  const std::string rec = (dir / "auto.rec.json").string();
  Result played = run("--headless --autoplay --difficulty EASY --seed 3 --frames 600 --digest --record " + rec +
                          " --prefs " + (dir / "prefs.json").string(),
                      false);
  if (played.code == 2) GTEST_SKIP() << "no automatic player in this build";
  ASSERT_EQ(played.code, 0) << played.out;
  Result replay = run("--headless --digest --input " + rec);
  EXPECT_EQ(replay.code, 0) << replay.out;
  EXPECT_EQ(digestLine(replay.out), digestLine(played.out));
  EXPECT_NE(digestLine(replay.out), "");
  std::filesystem::remove_all(dir);
}

// A whole game from a first start, as a scripted input file: the consent panel, EASY,
// the route through the house with every tap of the fuse-and-teddy chain, the stair
// ending and the way back to the menu. The file is a recording of the automatic
// player; when the house or the player rig changes, record it again with
//   hollowmay --headless --autoplay --difficulty EASY --seed 1 --prefs <new file>
//             --record tests/fixtures/input/stair_run.json
TEST(CliTest, TheScriptedRunPlaysFromTheMenuThroughTheHouseToTheStairEnding) {
  const std::string script = std::string(HM_TEST_FIXTURES) + "/input/stair_run.json";
  Result r = run("--headless --digest --input " + script, false);
  ASSERT_EQ(r.code, 0) << "the recorded run no longer plays the same way; record it again (see above)";
  const std::string last = r.out.substr(r.out.find_last_of('\n', r.out.size() - 2) + 1);
  EXPECT_EQ(last.rfind("outcome=stair ", 0), 0u) << r.out;
}

}  // namespace
