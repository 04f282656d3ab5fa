#include "platform/run/app.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include "platform/core/engine.h"
#include "platform/base/preferences.h"
#include "platform/run/audio_render.h"
#include "platform/run/run_control.h"
#include "platform/scene/scene_manager.h"

namespace hm {

namespace {
WindowedRunner& runnerSlot() {
  static WindowedRunner runner = nullptr;
  return runner;
}
}  // namespace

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

namespace {
// Ctrl-C while recording ends the run after the frame, so the recording is kept.
volatile std::sig_atomic_t interruptedBySignal = 0;  // the signal's number
extern "C" void onInterrupt(int sig) { interruptedBySignal = sig; }
}  // namespace

int runHeadless(const AppOptions& options) {
  RunControl run;
  std::string error;
  if (!run.open(options, nullptr, error)) {
    std::cerr << "hollowmay: " << error << '\n';
    return kExitBadArguments;
  }
  if (!run.frameLimit() && !run.autoplay()) {
    std::cerr << "hollowmay: --headless needs --frames N\n";
    return kExitBadArguments;
  }
  EngineOptions eo;
  eo.contentDir = options.contentDir;
  eo.headless = true;
  eo.screenWidth = run.screenWidth();
  eo.screenHeight = run.screenHeight();
  eo.seed = run.seed();
  auto engine = std::make_unique<Engine>(eo);
  engine->log().setSink(options.logToStdout ? Log::Sink::StandardOutput : Log::Sink::StandardError);
  engine->setPreferences(run.preferences(engine->log()));

  RunAudioRender sound;
  if (!options.audioOut.empty() && !sound.open(*engine, options.audioOut, error)) {
    std::cerr << "hollowmay: " << error << '\n';
    return kExitBadArguments;
  }

  if (!engine->scenes().loadSceneList(error)) {
    std::cerr << "hollowmay: " << error << '\n';
    return kExitSceneFailed;
  }
  run.begin(*engine);
  const std::string& scene = run.scene();
  bool loaded = scene.empty() ? engine->scenes().loadNow(0) : engine->scenes().loadNow(scene);
  if (!loaded) {
    // The log has said why already when it writes to standard error.
    if (engine->log().sink() != Log::Sink::StandardError)
      std::cerr << "hollowmay: " << engine->scenes().lastError() << '\n';
    return kExitSceneFailed;
  }
  if (run.recording()) {
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
  }
  // Nothing here reads a clock: every frame is 1/60 s, so a run is a function of its
  // seed, its first scene, its preferences and its input.
  constexpr float kFrameTime = 1.0f / 60.0f;
  const std::optional<std::int64_t> limit = run.frameLimit();
  for (std::int64_t f = 1; (!limit || f <= *limit) && !engine->quitRequested() && !interruptedBySignal; ++f) {
    engine->setRawInput(run.next(*engine, f));
    engine->frame(kFrameTime);
    if (!options.audioOut.empty() && !sound.frame(kFrameTime, error)) {
      std::cerr << "hollowmay: " << error << '\n';
      return kExitBadArguments;
    }
    if (run.finished()) break;
  }
  run.end(*engine, interruptedBySignal != 0);
  if (!options.audioOut.empty()) {
    // On standard error: standard output ends with the run's own closing lines.
    if (sound.finish(error))
      std::cerr << "hollowmay: " << sound.summary() << '\n';
    else
      std::cerr << "hollowmay: " << error << '\n';
  }
  engine.reset();  // its last log lines come before the closing lines
  std::fflush(stdout);
  const int code = run.report();
  // Stopped from outside: the shell's code for a signal, not success.
  return interruptedBySignal ? 128 + interruptedBySignal : code;
}

}  // namespace hm
