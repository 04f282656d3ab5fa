#include "platform/run/run_control.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include "platform/core/engine.h"
#include "platform/base/preferences.h"
#include "platform/base/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/run/script_drivers.h"
#include "platform/scene/state_digest.h"
#include "platform/base/text.h"

namespace hm {

namespace {

// A new seed for each launch: the operating system's entropy mixed with the clock
// (either alone may repeat: a fixed random_device, two starts in one clock tick).
// Kept to 32 bits, so that the number the log prints is easy to pass to --seed.
std::uint64_t freshSeed() {
  std::uint64_t entropy =
      static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    entropy ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
  } catch (const std::exception&) {
    // No entropy source on this system: the clock alone.
  }
  Random mixer(entropy);
  return mixer.nextU32();
}

}  // namespace

RunControl::RunControl() = default;
RunControl::~RunControl() = default;

bool RunControl::open(const AppOptions& options, std::unique_ptr<InputDriver> devices, std::string& error) {
  options_ = options;
  if (options.autoplay && !options.inputFile.empty()) {
    error = "--autoplay and --input both give the input; use one of them";
    return false;
  }
  std::optional<InputScript> script;
  std::optional<std::uint64_t> scriptSeed;
  if (!options.inputFile.empty()) {
    script = InputScript::load(options.inputFile, error);
    if (!script) return false;
    script_ = script->run();
    scriptSeed = script->seed();
  }
  if (!options.recordFile.empty()) {
    const std::filesystem::path parent = std::filesystem::path(options.recordFile).parent_path();
    std::error_code ec;
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
      error = "--record: there is no folder '" + parent.string() + "'";
      return false;
    }
    // Refused now rather than after a whole run: what is there must be a file the
    // recording may replace, in a folder it may write.
    if (std::string why; !replaceableFile(options.recordFile, why)) {
      error = "--record: " + why;
      return false;
    }
    if (::access(parent.empty() ? "." : parent.c_str(), W_OK | X_OK) != 0) {
      error = "--record: cannot write in the folder '" + (parent.empty() ? std::string(".") : parent.string()) + "'";
      return false;
    }
  }

  if (options.autoplay) {
    const AutoplayFactory factory = autoplayFactory();
    if (!factory) {
      error = "this build has no automatic player (--autoplay)";
      return false;
    }
    AutoplayOptions ao;
    ao.difficulty = options.difficulty;
    ao.level = options.level;
    ao.ending = options.ending;
    if (options.timeLimit) ao.timeLimitSeconds = *options.timeLimit;
    ao.watchIntro = options.watchIntro;
    ao.tour = options.tour;
    driver_ = factory(ao);
    if (!driver_) {
      error = "the automatic player did not start";
      return false;
    }
  } else if (script) {
    driver_ = std::make_unique<ScriptDriver>(std::move(*script));
  } else if (devices) {
    driver_ = std::move(devices);
    usesDevices_ = true;
  } else {
    driver_ = std::make_unique<NoInputDriver>();
  }
  if (!options.recordFile.empty()) {
    auto recorder = std::make_unique<RecordingDriver>(std::move(driver_));
    recorder_ = recorder.get();
    driver_ = std::move(recorder);
  }

  // The command line first, then what the script says, then the defaults (a new
  // seed for every launch; a recording keeps it, so its replay is the same run).
  if (options.seed) seed_ = *options.seed;
  else if (scriptSeed) seed_ = *scriptSeed;
  else seed_ = freshSeed();
  scene_ = options.scene;
  if (scene_.empty() && script_ && script_->scene) scene_ = *script_->scene;
  screenWidth_ = options.screenWidth;
  screenHeight_ = options.screenHeight;
  if (!options.screenGiven && script_ && script_->screen) {
    screenWidth_ = script_->screen->first;
    screenHeight_ = script_->screen->second;
  }
  frameLimit_ = options.frames;
  if (!frameLimit_ && script_) frameLimit_ = script_->endFrame;
  return true;
}

std::uint64_t RunControl::seed() const { return seed_; }

std::unique_ptr<Preferences> RunControl::preferences(Log& log) const {
  if (options_.prefsFile.empty() && script_ && script_->prefs) {
    // A replay starts from the recorded preferences and leaves the user's file alone.
    auto prefs = std::make_unique<MemoryPreferences>();
    for (const auto& [key, value] : *script_->prefs) prefs->setInt(key, value);
    return prefs;
  }
  return std::make_unique<FilePreferences>(
      options_.prefsFile.empty() ? FilePreferences::defaultPath() : options_.prefsFile, log);
}

void RunControl::begin(Engine& e) {
  if (options_.logToStdout) e.log().line("seed=" + std::to_string(seed_));
  if (!recorder_) return;
  started_.prefs = e.prefs().values();
  const auto& names = e.scenes().sceneNames();
  if (!scene_.empty()) started_.scene = scene_;
  else if (!names.empty()) started_.scene = names.front();
  started_.screen = std::pair<int, int>(e.input().screenWidth(), e.input().screenHeight());
}

void RunControl::end(Engine& e, bool interrupted) {
  const std::int64_t ran = e.time().frameCount();
  const std::string digest = digestHex(stateDigest(e));
  std::optional<std::string> closing;
  if (!interrupted && driver_->finished() && !driver_->lastLine().empty()) closing = driver_->lastLine();
  if (!interrupted && driver_->finished() && driver_->exitCode() != 0) code_ = driver_->exitCode();

  // A whole replay of a recording must reach the recorded state at the recorded frame.
  if (!interrupted && script_ && script_->endFrame && script_->digest &&
      (!options_.frames || *options_.frames == *script_->endFrame)) {
    if (ran != *script_->endFrame || digest != *script_->digest) {
      err_.push_back(cat("hollowmay: the replay went another way: digest=", digest, " frame=", std::to_string(ran),
                         ", the recording has digest=", *script_->digest, " frame=",
                         std::to_string(*script_->endFrame)));
      code_ = kExitReplayDiverged;
    } else {
      closing = script_->lastLine;
    }
  }
  if (options_.digest) out_.push_back("digest=" + digest + " frame=" + std::to_string(ran));
  if (closing) out_.push_back(*closing);

  if (recorder_) {
    InputScript& rec = recorder_->recorded();
    rec.setSeed(seed_);
    rec.run() = started_;
    rec.run().endFrame = ran;
    rec.run().digest = digest;
    rec.run().lastLine = closing;
    std::string error;
    if (!writeFileAtomically(options_.recordFile, rec.toJson(), error)) {
      err_.push_back("hollowmay: the recording is lost: " + error);
      code_ = kExitBadArguments;
    }
  }
}

int RunControl::report() const {
  for (const std::string& line : out_) std::cout << line << '\n';
  std::cout.flush();
  for (const std::string& line : err_) std::cerr << line << '\n';
  return code_;
}

}  // namespace hm
