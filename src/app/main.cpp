// The hollowmay program: the game in a window, or headless for tests and tools.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <tuple>
#include <vector>
#include "app/flag_values.h"
#include "platform/run/app.h"
#include "platform/run/run_limits.h"
#include "platform/scene/scene_check.h"

// Fills one AppOptions from the command line, then passes it to whichever runner fits, whose
// result becomes the exit code. The order matters: parse errors come first, then --check and
// --components, which return before the other options are compared, then the rules about options
// that need each other, then the numbers and sizes, and last the choice between rendering a sound,
// a headless run and a window.
int main(int argc, char** argv) {
  hm::AppOptions o;
  CLI::App app{"Hollowmay: a first-person horror game.\n"
               "With no options the game starts in a window from the first scene of the list.",
               "hollowmay"};
  app.set_help_flag("-h,--help", "Show this help and exit");
  bool listComponents = false;
  bool check = false;
  std::vector<std::string> checkNames;
  // These stay text during parsing, so that the readers of flag_values.h decide what counts as a
  // number and word the refusal. The converted values go into `o` only after the combinations of
  // options have been checked.
  std::string frames, seed, timeLimit;  // read strictly below
  std::string screen;
  std::string window;
  app.add_flag("--headless", o.headless, "Run without a window, sound or GL, at a fixed 1/60 s per frame");
  // The returned option pointer is kept for its count(), which tells a flag that was given from
  // one left at its default. The other pointers kept below serve the same purpose.
  auto* framesOpt = app.add_option("--frames", frames,
                                   "Number of frames to run, then exit 0 (with --autoplay: at most this many; "
                                   "with a recording: instead of its length)");
  app.add_option("--scene", o.scene, "Start in this scene instead of index 0 of the scene list");
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the random numbers");
  // ExistingFile makes a wrong path fail inside parse, with the bad-arguments code, before any run
  // begins.
  app.add_option("--input", o.inputFile,
                 "Play an input file (JSON: touches and keys per frame) or a recording; a recording also gives "
                 "the seed, first scene, screen size, starting preferences and length unless the command line "
                 "does, and its replay must reach the recorded state (exit 1 when it does not)")
      ->check(CLI::ExistingFile);
  app.add_option("--record", o.recordFile, "Write every frame's input, the seed and the end state to FILE when the run ends");
  app.add_flag("--autoplay", o.autoplay, "The automatic player plays from the first scene; it ends the run and prints "
                                         "its outcome as the last line");
  // transform rewrites the value as well as checking it: "hard" is accepted and stored as "HARD",
  // so later code meets only the four upper-case spellings.
  auto* difficultyOpt = app.add_option("--difficulty", o.difficulty, "With --autoplay: EASY (default), MEDIUM, HARD or EXTREME")
                            ->transform(CLI::IsMember({"EASY", "MEDIUM", "HARD", "EXTREME"}, CLI::ignore_case));
  // Unlike the difficulty this is only checked, with case respected: "scen2" is refused. The
  // --ending rule below can therefore compare the level with "Scen2" exactly.
  auto* levelOpt = app.add_option("--level", o.level, "With --autoplay: the level it chooses at the menu, Scene1 (the "
                                                     "house, default), Scen1 (the school) or Scen2 (the farmhouse)")
                       ->check(CLI::IsMember({"Scene1", "Scen1", "Scen2"}));
  auto* endingOpt = app.add_option("--ending", o.ending, "With --autoplay --level Scen2: door (the eight pages, default) "
                                                        "or family (the hidden room)")
                        ->check(CLI::IsMember({"door", "family"}));
  auto* timeLimitOpt = app.add_option("--time-limit", timeLimit,
                                      "With --autoplay: scaled seconds before the run ends as a timeout (default 1200)");
  auto* watchIntroOpt = app.add_flag("--watch-intro", o.watchIntro,
                                     "With --autoplay: watch the play scene's intro to its end instead of skipping it");
  auto* tourOpt = app.add_flag("--tour", o.tour,
                               "With --autoplay: walk into every trigger volume of the level, print one line per "
                               "volume and a summary; exit 5 when one was not entered or changed nothing");
  app.add_flag("--digest", o.digest, "When the run ends print \"digest=<16 hex digits> frame=<n>\", a hash of every "
                                     "object's name, active flag, tag and position in millimetres");
  // Both ends of the range are allowed, so 1 and 64 pass while 0 and 65 are parse errors.
  app.add_option("--speed", o.speed, "In the window with --input or --autoplay: N frames of 1/60 s per shown frame")
      ->check(CLI::Range(1, 64));
  app.add_option("--prefs", o.prefsFile, "Preference file to use instead of the user's");
  app.add_option("--content", o.contentDir, "Content folder to use instead of the built-in one")->check(CLI::ExistingDirectory);
  app.add_option("--screen", screen, "Screen size for headless runs, WxH (default 1280x720)");
  app.add_option("--window", window, "Window size in points, WxH (default 1280x720)");
  app.add_flag("--fullscreen", o.fullscreen, "Fill the screen instead of opening a window");
  app.add_option("--screenshot", o.screenshotFile,
                 "Render --frames N frames (default 1) at a fixed 1/60 s, save the last as a PNG and exit");
  app.add_option("--audio-out", o.audioOut,
                 "With --headless: render what the player would hear to this WAV file (48 kHz stereo), in step "
                 "with the frames; with --render-sound: the sound's file");
  app.add_option("--render-sound", o.renderSound,
                 "Render the sound NAME (a content path, a file of sounds/ without .json, or an inline {\"synth\": ...} "
                 "description) alone to --audio-out "
                 "and exit; with --frames N: N frames of it looping");
  app.add_flag("--log", o.logToStdout, "Write every debug log line to standard output");
  app.add_flag("--components", listComponents, "List every component type with its fields and operations, then exit");
  app.add_flag("--check", check,
               "Check scenes (all of the list, or the SCENE names given): load each, look for empty "
               "references, missing names and tags, tap objects without their clips, door clips longer than "
               "their waits, missing or silent assets, then run 3 s headless for warnings and scene errors; "
               "exit 1 when there is any");
  // A positional argument: the parser collects any loose word here, with or without --check, which
  // is why the two are compared after parsing.
  app.add_option("scenes", checkNames, "With --check: the scenes to check");
  app.footer(
      "Exit codes: 0 done, 1 a replay did not reach its recording's state, 2 bad arguments, input or record file,\n"
      "3 a scene failed to load, 4 no graphics, 5 a tour left a volume not entered or without an effect.\n"
      "Log lines are the game's own; engine messages start with \"warning: \" or \"error: \".");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError, so it has to be caught first; otherwise a request for
    // help would be reported as a bad argument. exit() prints the help text and returns 0.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "hollowmay: " << e.what() << " (see --help)\n";
    // The library has its own exit code for each kind of parse error; one fixed code is returned
    // instead, to match the list in the footer.
    return hm::kExitBadArguments;
  }
  // Without this test a stray word, as in "hollowmay Scene1", would be dropped silently and the
  // game would start from its usual scene.
  if (!checkNames.empty() && !check) {
    std::cerr << "hollowmay: scene names are only taken with --check (see --help)\n";
    return hm::kExitBadArguments;
  }
  // Only the content folder and the scene names reach the checker; options such as --seed or
  // --frames play no part in it.
  if (check) {
    hm::SceneCheckResult r = hm::checkScenes(o.contentDir, checkNames);
    for (const std::string& p : r.problems) std::cout << p << '\n';
    std::cout << "checked " << r.scenesChecked << " scene" << (r.scenesChecked == 1 ? "" : "s") << ": "
              << r.problems.size() << " problem" << (r.problems.size() == 1 ? "" : "s") << '\n';
    // Problems are printed to standard output, one per line before the summary, and a single one
    // is enough to make the exit code 1.
    return r.problems.empty() ? hm::kExitOk : 1;
  }
  if (listComponents) {
    hm::printComponents();
    return hm::kExitOk;
  }
  // The options for the automatic player are refused without it rather than ignored, so that a
  // mistyped test command fails at once instead of running something else.
  if (tourOpt->count() && !o.autoplay) {
    std::cerr << "hollowmay: --tour is for --autoplay\n";
    return hm::kExitBadArguments;
  }
  if ((difficultyOpt->count() || levelOpt->count() || timeLimitOpt->count() || watchIntroOpt->count()) &&
      !o.autoplay) {
    std::cerr << "hollowmay: --difficulty, --level, --time-limit and --watch-intro are for --autoplay\n";
    return hm::kExitBadArguments;
  }
  // The level must be named as well: --autoplay --ending family alone is refused, because the
  // default level is not Scen2.
  if (endingOpt->count() && (!o.autoplay || o.level != "Scen2")) {
    std::cerr << "hollowmay: --ending is for --autoplay --level Scen2\n";
    return hm::kExitBadArguments;
  }
  std::string why;
  // Captures `why` by reference, so it prints the message the latest reader wrote. Call it only
  // straight after a reader has returned nothing.
  const auto refused = [&] {
    std::cerr << "hollowmay: " << why << '\n';
    return hm::kExitBadArguments;
  };
  // The assignment inside the condition stores the result and tests it in one go; an empty
  // optional means refusal. count() comes first because a flag left out has empty text, which the
  // reader would refuse too.
  if (timeLimitOpt->count() && !(o.timeLimit = hm::secondsFlag("--time-limit", timeLimit, hm::kMaxTimeLimitSeconds, why)))
    return refused();
  if (framesOpt->count() && !(o.frames = hm::wholeFlag("--frames", frames, 1, hm::kMaxRunFrames, why))) return refused();
  // The optional is what is tested, so --seed 0 is a valid seed and not a refusal.
  if (seedOpt->count() && !(o.seed = hm::seedFlag("--seed", seed, why))) return refused();
  // --screen sizes a headless run, --window the window; both take WxH.
  for (auto [value, name] : {std::pair{&screen, "--screen"}, std::pair{&window, "--window"}}) {
    // Here empty text stands for an option not given, so the default size stays and screenGiven is
    // not set.
    if (value->empty()) continue;
    const auto size = hm::sizeFlag(name, *value, why);
    if (!size) return refused();
    // Unpacks the pair into the two fields: 800x600 gives a width of 800 and a height of 600.
    std::tie(o.screenWidth, o.screenHeight) = *size;
    o.screenGiven = true;
  }
  if (o.headless && !o.screenshotFile.empty()) {
    std::cerr << "hollowmay: --screenshot needs a window; leave out --headless\n";
    return hm::kExitBadArguments;
  }
  // Has to come before the --audio-out rule below: rendering a single sound uses --audio-out
  // without --headless, and that rule would refuse it.
  if (!o.renderSound.empty()) {
    if (o.audioOut.empty()) {
      std::cerr << "hollowmay: --render-sound needs --audio-out FILE.wav\n";
      return hm::kExitBadArguments;
    }
    return hm::renderSound(o);
  }
  if (!o.audioOut.empty() && !o.headless) {
    std::cerr << "hollowmay: --audio-out renders headless runs; add --headless\n";
    return hm::kExitBadArguments;
  }
  // Decided before a window backend is asked for, so headless runs work in a build that has none.
  if (o.headless) return hm::runHeadless(o);
  // An empty runner means that the build cannot open a window; the message then names the options
  // that still work.
  if (auto runner = hm::windowedRunner()) return runner(o);
  std::cerr << "hollowmay: this build has no window backend; use --headless --frames N\n";
  return hm::kExitBadArguments;
}
