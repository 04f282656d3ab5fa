// Recording a run and replaying it, in process: the recorder, the replay's check
// against its recording, the automatic player's seam, and the seed of a launch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include "platform/run/app.h"
#include "platform/run/input_driver.h"
#include "platform/run/input_script.h"

namespace hm {
namespace {

// Stands in for the automatic player: drags and taps all over the screen, then ends
// the run with an outcome line. It never looks at the world.
class Wanderer final : public InputDriver {
 public:
  static constexpr std::int64_t kFrames = 420;
  RawInput next(const Engine&, std::int64_t frame) override {
    RawInput in;
    if (frame % 90 < 60) {  // a drag, fractional pixels on purpose
      const float t = static_cast<float>(frame % 90);
      in.touches.push_back({1, {180.25f + 3.3f * t, 140.5f + 1.7f * t}});
    }
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    if (frame % 23 < 2) in.touches.push_back({2, {static_cast<float>(state_ >> 40) / 16777216.0f * 1280.0f, 360.0f}});
    if (frame % 200 > 150) in.keysHeld.push_back(Key::W);
    finished_ = frame >= kFrames;
    return in;
  }
  bool finished() const override { return finished_; }
  std::string lastLine() const override { return "outcome=timeout time=7 health=3 items=0"; }

 private:
  std::uint64_t state_ = 7;
  bool finished_ = false;
};

std::unique_ptr<InputDriver> makeWanderer(const AutoplayOptions&) { return std::make_unique<Wanderer>(); }

struct Output {
  int code = -1;
  std::string out, err;
};

Output runCaptured(const AppOptions& o) {
  Output r;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  r.code = runHeadless(o);
  r.err = testing::internal::GetCapturedStderr();
  r.out = testing::internal::GetCapturedStdout();
  return r;
}

std::string lastLineOf(const std::string& text) {
  std::string line, last;
  std::istringstream in(text);
  while (std::getline(in, line)) last = line;
  return last;
}

class ReplayTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = autoplayFactory();
    dir_ = std::filesystem::temp_directory_path() / ("hm_replay_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    base_.headless = true;
    base_.contentDir = HM_CONTENT_DIR;
    base_.digest = true;
    base_.prefsFile = (dir_ / "prefs.json").string();
  }
  void TearDown() override {
    setAutoplayFactory(previous_);
    std::filesystem::remove_all(dir_);
  }
  AutoplayFactory previous_ = nullptr;
  std::filesystem::path dir_;
  AppOptions base_;
};

TEST_F(ReplayTest, AnAutomaticRunReplaysToTheSameDigestFrameAndLastLine) {
  setAutoplayFactory(&makeWanderer);
  const std::string recording = (dir_ / "run.json").string();
  AppOptions rec = base_;
  rec.scene = "GhostRoom";
  rec.seed = 12;
  rec.autoplay = true;
  rec.recordFile = recording;
  const Output played = runCaptured(rec);
  ASSERT_EQ(played.code, kExitOk) << played.err;
  const std::string outcome = "outcome=timeout time=7 health=3 items=0";
  EXPECT_EQ(lastLineOf(played.out), outcome);
  EXPECT_NE(played.out.find(" frame=" + std::to_string(Wanderer::kFrames) + "\n"), std::string::npos) << played.out;
  const std::string digestLine = played.out.substr(0, played.out.find('\n'));
  ASSERT_EQ(digestLine.rfind("digest=", 0), 0u) << played.out;

  // The replay takes seed, scene and preferences from the recording and stops where it did.
  AppOptions replay = base_;
  replay.prefsFile.clear();
  replay.inputFile = recording;
  const Output again = runCaptured(replay);
  EXPECT_EQ(again.code, kExitOk) << again.err;
  EXPECT_EQ(again.out, digestLine + "\n" + outcome + "\n");

  // One touch a pixel off is another run: the replay says so and fails.
  std::string text;
  std::getline(std::ifstream(recording), text, '\0');
  const std::size_t at = text.find("\"x\":180.25");
  ASSERT_NE(at, std::string::npos) << text.substr(0, 600);
  text.replace(at, 10, "\"x\":181.25");
  std::ofstream(recording) << text;
  const Output other = runCaptured(replay);
  EXPECT_EQ(other.code, kExitReplayDiverged) << other.out << other.err;
  EXPECT_NE(other.err.find("the replay went another way"), std::string::npos) << other.err;
  EXPECT_EQ(other.out.find(outcome), std::string::npos) << other.out;
}

// The line of `text` that starts with `prefix`, without the prefix ("" when none).
std::string valueAfter(const std::string& text, const std::string& prefix) {
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size(), line.find(' ') - prefix.size());
  return "";
}

// Without --seed every launch draws its own (other item layouts, flicker, roaming)
// and says which with --log; given back with --seed it is the same run again, and a
// recording of a launch replays it without being told.
TEST_F(ReplayTest, WithoutASeedEachLaunchIsItsOwnGameAndItsLoggedSeedRepeatsIt) {
  AppOptions o = base_;
  o.scene = "Scene1";
  o.frames = 60;
  o.logToStdout = true;
  std::set<std::string> seeds, digests;
  std::string firstSeed, firstDigest;
  for (int launch = 0; launch < 3; ++launch) {
    AppOptions l = o;
    if (launch == 0) l.recordFile = (dir_ / "launch.json").string();
    const Output r = runCaptured(l);
    ASSERT_EQ(r.code, kExitOk) << r.err;
    const std::string seed = valueAfter(r.out, "seed="), digest = valueAfter(r.out, "digest=");
    ASSERT_NE(seed, "") << r.out.substr(0, 400);
    ASSERT_NE(digest, "") << r.out;
    if (launch == 0) firstSeed = seed, firstDigest = digest;
    seeds.insert(seed);
    digests.insert(digest);
  }
  EXPECT_EQ(seeds.size(), 3u);
  EXPECT_GE(digests.size(), 2u) << "three launches without a seed played the same game";

  AppOptions again = base_;
  again.scene = "Scene1";
  again.frames = 60;
  again.seed = std::stoull(firstSeed);
  EXPECT_EQ(valueAfter(runCaptured(again).out, "digest="), firstDigest);

  AppOptions replay = base_;
  replay.prefsFile.clear();
  replay.inputFile = (dir_ / "launch.json").string();
  const Output replayed = runCaptured(replay);
  EXPECT_EQ(replayed.code, kExitOk) << replayed.err;
  EXPECT_EQ(valueAfter(replayed.out, "digest="), firstDigest);
}

TEST_F(ReplayTest, WithoutAnAutomaticPlayerAutoplayIsRefusedInOneLine) {
  setAutoplayFactory(nullptr);
  AppOptions o = base_;
  o.autoplay = true;
  const Output r = runCaptured(o);
  EXPECT_EQ(r.code, kExitBadArguments);
  EXPECT_EQ(r.err, "hollowmay: this build has no automatic player (--autoplay)\n");
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace hm
