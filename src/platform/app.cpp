/*
 * Keeps one process-wide windowed runner, lists the registered component types, and runs the
 * engine without a window for a fixed number of frames. The headless run checks its arguments and
 * input script before an engine exists, then loads the scene list, one scene, and steps frames.
 * Each failure prints to standard error and returns its own exit code.
 */
#include "platform/app.h"

#include <cstdio>
#include <iostream>
#include "platform/engine.h"
#include "platform/input_script.h"
#include "platform/preferences.h"
#include "platform/scene_manager.h"

namespace hm {

namespace {
WindowedRunner& runnerSlot() {
  static WindowedRunner runner = nullptr;
  return runner;
}
}  // namespace

// Replaces any earlier runner. The constant true result lets a namespace-scope initialiser make
// this call, and the function-local static behind it is ready however early that happens.
bool setWindowedRunner(WindowedRunner runner) {
  runnerSlot() = runner;
  return true;
}
WindowedRunner windowedRunner() { return runnerSlot(); }

void printComponents() {
  for (const ComponentType* t : ComponentRegistry::global().all()) {
    std::string line = t->name + "\t";
    bool first = true;
    for (const FieldInfo& f : t->fields) {
      line += (first ? "" : " ") + f.name + ":" + f.type->typeName;
      first = false;
    }
    for (const OpInfo& o : t->ops) {
      line += (first ? "" : " ") + o.name + "(" + o.argType + ")";
      first = false;
    }
    std::cout << line << '\n';
  }
}

int runHeadless(const AppOptions& options) {
  if (!options.frames) {
    std::cerr << "hollowmay: --headless needs --frames N\n";
    return kExitBadArguments;
  }
  std::optional<InputScript> script;
  if (!options.inputFile.empty()) {
    std::string error;
    script = InputScript::load(options.inputFile, error);
    if (!script) {
      std::cerr << "hollowmay: " << error << '\n';
      return kExitBadArguments;
    }
  }
  EngineOptions eo;
  eo.contentDir = options.contentDir;
  eo.headless = true;
  eo.screenWidth = options.screenWidth;
  eo.screenHeight = options.screenHeight;
  // A seed in the options wins over the script's, and 1 is the fallback, so a run with neither
  // still repeats the same seed.
  eo.seed = options.seed ? *options.seed : (script && script->seed() ? *script->seed() : 1);
  Engine engine(eo);
  engine.log().setSink(options.logToStdout ? Log::Sink::StandardOutput : Log::Sink::StandardError);
  engine.setPreferences(std::make_unique<FilePreferences>(
      options.prefsFile.empty() ? FilePreferences::defaultPath() : options.prefsFile, engine.log()));

  std::string error;
  if (!engine.scenes().loadSceneList(error)) {
    std::cerr << "hollowmay: " << error << '\n';
    return kExitSceneFailed;
  }
  bool loaded = options.scene.empty() ? engine.scenes().loadNow(0) : engine.scenes().loadNow(options.scene);
  if (!loaded) {
    // The log has said why already when it writes to standard error.
    if (engine.log().sink() != Log::Sink::StandardError)
      std::cerr << "hollowmay: " << engine.scenes().lastError() << '\n';
    return kExitSceneFailed;
  }
  constexpr float kFrameTime = 1.0f / 60.0f;
  // Frames count from 1, also for the script. Quit is tested between frames, so a frame that
  // requests it still completes. Every step is 1/60 s whatever the real time taken: 120 frames
  // simulate two seconds.
  for (std::int64_t f = 1; f <= *options.frames && !engine.quitRequested(); ++f) {
    engine.setRawInput(script ? script->frame(f) : RawInput{});
    engine.frame(kFrameTime);
  }
  std::fflush(stdout);
  return kExitOk;
}

}  // namespace hm
