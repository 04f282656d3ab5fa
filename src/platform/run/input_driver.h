#pragma once
// Where a run's input comes from, frame by frame: a scripted file, a recording, the
// automatic player, or (in the window) the devices. A driver may read the world to
// decide what to press; it never changes it — everything it does reaches the game
// as touches and keys, the way a person's fingers would.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include "platform/base/input.h"

namespace hm {

class Engine;

class InputDriver {
 public:
  virtual ~InputDriver() = default;
  // The device state for frame `frame` (1-based), decided before that frame runs.
  virtual RawInput next(const Engine& engine, std::int64_t frame) = 0;
  // True once the driver has ended the run (the program then stops after this frame).
  virtual bool finished() const { return false; }
  // The line the program prints last when the driver ended the run (empty: none).
  virtual std::string lastLine() const { return {}; }
  // The program's exit code when the driver ended the run (0: done as asked).
  virtual int exitCode() const { return 0; }
};

// What the automatic player is asked to do.
struct AutoplayOptions {
  std::string difficulty = "EASY";      // EASY, MEDIUM, HARD or EXTREME
  std::string level = "Scene1";         // the play scene chosen at the menu: "Scene1", "Scen1" or "Scen2"
  std::string ending = "door";          // in "Scen2": "door" (the pages) or "family" (the hidden room)
  double timeLimitSeconds = 20 * 60.0;  // scaled game time before the run ends as a timeout
  bool watchIntro = false;              // sit through the play scene's intro instead of skipping it
  bool tour = false;                    // walk into every trigger volume of the level and report each
};

// The automatic player lives with the game; it registers itself here so the program
// can start it without the engine knowing the game.
using AutoplayFactory = std::unique_ptr<InputDriver> (*)(const AutoplayOptions& options);
bool setAutoplayFactory(AutoplayFactory factory);
AutoplayFactory autoplayFactory();

}  // namespace hm
