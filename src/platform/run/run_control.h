#pragma once
// What a run does around its frames, headless or in the window: where the input of
// each frame comes from (the automatic player, a script or recording, the window's
// devices, or nothing), recording it with --record, and the lines printed when the
// run ends (the state digest, the automatic player's last line, a replay's check).
//
// Use: open(); make the engine with seed() and the screen size; set preferences();
// load the scene list; begin(); load scene() (index 0 when empty); each frame
// setRawInput(next()) and frame(), stopping at frameLimit() or when finished();
// end(); destroy the engine; report().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "platform/run/app.h"
#include "platform/run/input_driver.h"
#include "platform/run/input_script.h"

namespace hm {

class Engine;
class Log;
class Preferences;
class RecordingDriver;

class RunControl {
 public:
  RunControl();
  ~RunControl();

  // `devices` is the window's device driver (null headless); it is used only when
  // neither --autoplay nor --input gives the input. False with a one-line `error`
  // (exit code 2) when the options do not fit together or a file is bad.
  bool open(const AppOptions& options, std::unique_ptr<InputDriver> devices, std::string& error);

  // The run's settings: the command line's, else the recording's, else the defaults.
  // The seed's default is new on every launch.
  std::uint64_t seed() const;
  const std::string& scene() const { return scene_; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  std::unique_ptr<Preferences> preferences(Log& log) const;
  std::optional<std::int64_t> frameLimit() const { return frameLimit_; }
  bool autoplay() const { return options_.autoplay; }
  bool usesDevices() const { return usesDevices_; }  // false: a script or the automatic player
  bool recording() const { return recorder_ != nullptr; }

  // After the preferences are set and the scene list is loaded, before the first scene.
  // With --log it writes the run's seed as a line "seed=<n>".
  void begin(Engine& engine);
  RawInput next(const Engine& engine, std::int64_t frame) { return driver_->next(engine, frame); }
  bool finished() const { return driver_->finished(); }

  // After the last frame: checks a replay, writes the recording, works out the
  // closing lines. `interrupted`: the person stopped the run (window closed, Ctrl-C).
  void end(Engine& engine, bool interrupted = false);
  // Prints the closing lines (call it once the engine is gone, so that no log line
  // follows them) and returns the exit code.
  int report() const;

 private:
  AppOptions options_;
  std::unique_ptr<InputDriver> driver_;
  RecordingDriver* recorder_ = nullptr;  // inside driver_ when recording
  std::optional<InputScript::RunInfo> script_;  // what the --input file says about its run
  std::string scene_;
  int screenWidth_ = 1280, screenHeight_ = 720;
  std::optional<std::int64_t> frameLimit_;
  bool usesDevices_ = false;

  InputScript::RunInfo started_;  // how this run started, for its recording
  std::uint64_t seed_ = 0;
  std::vector<std::string> out_, err_;
  int code_ = kExitOk;
};

}  // namespace hm
