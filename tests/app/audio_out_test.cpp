// The program's sound render from the outside: --audio-out on an automatic run and
// on its replay gives the same file, --render-sound renders one sound, and bad
// requests get exit code 2 with a line saying why.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include "support/program.h"

namespace {

using Result = hm::test::ProgramResult;

Result run(const std::string& args) { return hm::test::runCommand(std::string(HM_BINARY_PATH) + " " + args + " 2>&1"); }

std::string bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct AudioOut : testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hm_audio_out_" + std::to_string(::getpid()));
  std::string prefs = " --prefs " + (dir / "prefs.json").string();
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(AudioOut, ARunAndItsReplayRenderTheSameSamples) {
  const auto a = dir / "run.wav", b = dir / "replay.wav", rec = dir / "run.json";
  Result first = run("--headless --autoplay --frames 480 --seed 11" + prefs + " --record " + rec.string() +
                     " --audio-out " + a.string());
  ASSERT_EQ(first.code, 0) << first.out;
  EXPECT_NE(first.out.find("hollowmay: wrote " + a.string() + ": 8.0 s, "), std::string::npos) << first.out;
  // A preference file of its own: the run has written to the first one.
  Result replay = run("--headless --input " + rec.string() + " --prefs " + (dir / "replay_prefs.json").string() +
                      " --audio-out " + b.string());
  ASSERT_EQ(replay.code, 0) << replay.out;
  const std::string wav = bytes(a);
  EXPECT_EQ(wav.size(), 44u + 480u * 800 * 2 * 2);  // 16-bit stereo at 48 kHz, 800 samples a frame
  EXPECT_TRUE(wav == bytes(b)) << "the replay sounds different";
  EXPECT_NE(wav.find_first_not_of('\0', 44), std::string::npos) << "the run is silent";
}

// A whole automatic run of the house, as the player hears it: near -16 LUFS
// integrated, its peaks at most -1 dBFS.
TEST_F(AudioOut, AWholeRunOfTheHouseIsNearMinus16LufsWithPeaksUnderMinus1Db) {
  const auto wav = dir / "house.wav";
  Result r = run("--headless --autoplay --difficulty MEDIUM --seed 1" + prefs + " --audio-out " + wav.string());
  ASSERT_EQ(r.code, 0) << r.out;
  const std::string line = "hollowmay: wrote " + wav.string() + ": ";
  const auto at = r.out.find(line);
  ASSERT_NE(at, std::string::npos) << r.out;
  double seconds = 0, lufs = 0, peak = 0;
  ASSERT_EQ(std::sscanf(r.out.c_str() + at + line.size(), "%lf s, %lf LUFS integrated, peak %lf dBFS", &seconds, &lufs,
                        &peak), 3)
      << r.out;
  EXPECT_GT(seconds, 60) << "a whole run";
  EXPECT_NEAR(lufs, -16, 1.5);
  EXPECT_LE(peak, -0.95);
}

TEST_F(AudioOut, OneSoundRendersOnItsOwnOnceOrLooping) {
  const auto once = dir / "click.wav", looped = dir / "bed.wav";
  Result r = run("--render-sound menu_click --audio-out " + once.string());
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out.rfind("wrote " + once.string() + ": ", 0), 0u) << r.out;
  Result l = run("--render-sound sounds/house_ambience.json --frames 90 --audio-out " + looped.string());
  ASSERT_EQ(l.code, 0) << l.out;
  EXPECT_EQ(bytes(looped).size(), 44u + 90u * 800 * 2 * 2);
}

TEST_F(AudioOut, BadRequestsSayWhy) {
  struct Case {
    std::string args;
    std::string says;
  };
  const std::string wav = (dir / "x.wav").string();
  for (const Case& c : {
           Case{"--render-sound no_such_sound --audio-out " + wav, "no sound no_such_sound"},
           Case{"--render-sound menu_click", "--render-sound needs --audio-out"},
           Case{"--frames 10 --audio-out " + wav, "--audio-out renders headless runs"},
           Case{"--headless --frames 10" + prefs + " --audio-out " + (dir / "missing" / "x.wav").string(),
                "cannot write"},
       }) {
    Result r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
}

}  // namespace
