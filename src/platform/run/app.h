#pragma once
// Running the game as a program: options from the command line and the two ways to
// run (headless, or in a window when a window backend is built in).
#include <cstdint>
#include <optional>
#include <string>

namespace hm {

struct AppOptions {
  bool headless = false;
  std::optional<std::int64_t> frames;
  std::string scene;                  // empty: index 0 of the scene list
  std::optional<std::uint64_t> seed;
  std::string inputFile;               // a script or a recording to play
  std::string recordFile;              // write the run's input here when it ends
  bool autoplay = false;               // input from the automatic player
  std::string difficulty = "EASY";     // what the automatic player chooses
  std::string level = "Scene1";        // and where it goes
  std::string ending = "door";         // and, in the farmhouse, which way out
  std::optional<double> timeLimit;     // the automatic player's, in scaled seconds
  bool watchIntro = false;             // the automatic player watches the intro to its end
  bool tour = false;                   // the automatic player tours the level's trigger volumes
  bool digest = false;                 // print the state digest when the run ends
  int speed = 1;                       // windowed: engine frames per displayed frame
  std::string prefsFile;              // empty: the user's preference file
  bool logToStdout = false;
  int screenWidth = 1280;
  int screenHeight = 720;
  bool screenGiven = false;            // --screen or --window was on the command line
  bool fullscreen = false;
  std::string screenshotFile;
  std::string contentDir;
  std::string audioOut;                // headless: render the run's sound to this WAV file
  std::string renderSound;             // render this one sound to audioOut instead of a run
};

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitReplayDiverged = 1;  // a replay did not reach its recording's state
inline constexpr int kExitBadArguments = 2;
inline constexpr int kExitSceneFailed = 3;
inline constexpr int kExitNoGraphics = 4;
inline constexpr int kExitTourIncomplete = 5;  // a tour left a volume not entered, or without an effect

int runHeadless(const AppOptions& options);
// --render-sound (see audio_render.h).
int renderSound(const AppOptions& options);

// The windowed runner is provided by the desktop backend when it is built in.
using WindowedRunner = int (*)(const AppOptions& options);
bool setWindowedRunner(WindowedRunner runner);
WindowedRunner windowedRunner();

// Prints every registered component type: name, a tab, then its fields ("name:type")
// and operations ("name()") separated by spaces.
void printComponents();

}  // namespace hm
