// The game in a window: the SDL event loop, the engine frame, drawing, sound and
// screenshots. Registered as the program's windowed runner.
#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include "platform/run/app.h"
#include "platform/audio/audio_module.h"
#include "platform/desktop/al_output.h"
#include "platform/desktop/frame_stats.h"
#include "platform/desktop/gpu_cache.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/screenshot.h"
#include "platform/desktop/sdl_input.h"
#include "platform/desktop/ui_renderer.h"
#include "platform/desktop/window.h"
#include "platform/core/engine.h"
#include "platform/base/preferences.h"
#include "platform/run/run_control.h"
#include "platform/scene/scene_manager.h"

namespace hm::desktop {

namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.25f;  // after a stall the game steps at most this far

// The window's fingers and keys as a driver: what a person does.
class DeviceDriver final : public InputDriver {
 public:
  explicit DeviceDriver(SdlInput& input) : input_(input) {}
  RawInput next(const Engine&, std::int64_t) override {
    input_.fill(raw_);
    return raw_;
  }

 private:
  SdlInput& input_;
  RawInput raw_;  // keeps its storage between frames
};

struct Loop {
  const AppOptions& options;
  Window window;
  std::unique_ptr<Engine> engine;
  GpuCache cache;
  SceneRenderer scene;
  UiRenderer ui;
  SdlInput input;
  RunControl control;
  FrameStats stats;
  bool overlay = false;
  bool paused = false;     // told to the game
  bool minimized = false;  // no frames while hidden
  bool quit = false;        // the person closed the window (or pressed escape while watching)
  bool driven = false;      // a script or the automatic player gives the input
  bool fixedTime = false;   // every engine frame is 1/60 s
  bool ended = false;       // control.end() ran: report() gives the exit code
  int swapInterval = -1;

  explicit Loop(const AppOptions& o) : options(o) {}

  void setPaused(bool p) {
    if (p == paused) return;
    paused = p;
    // A replayable run is only its frames' input: focus changes stay out of it.
    if (!fixedTime) engine->setApplicationPaused(p);
  }

  void onEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
      quit = true;
      return;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) overlay = !overlay;
    if (driven && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) {
      quit = true;  // the game does not hear the devices while it is watched
      return;
    }
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          input.releaseAll();
          setPaused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: setPaused(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimized = true;
          input.releaseAll();
          setPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          minimized = false;
          setPaused(false);
          break;
        default: break;
      }
      return;
    }
    if (e.type == SDL_APP_WILLENTERBACKGROUND) setPaused(true);
    if (e.type == SDL_APP_DIDENTERFOREGROUND) setPaused(false);
    input.handle(e);
  }

  void applySwapInterval(bool fixedTime) {
    const int wanted = fixedTime ? 0 : std::clamp(engine->display().vSyncCount, 0, 4);
    if (wanted == swapInterval) return;
    swapInterval = wanted;
    window.setSwapInterval(wanted);
  }

  // Draws the world, the UI and the overlay into the back buffer.
  void draw(int w, int h) {
    const double t0 = nowSeconds();
    scene.render(*engine, w, h, cache);
    ui.render(*engine, w, h, cache);
    stats.addSubmit(nowSeconds() - t0);
    if (overlay) {
      char line[160];
      std::snprintf(line, sizeof line, "frame %.2f ms (%.0f fps)  draw %.2f ms  cameras %d  draws %d  lights %d",
                    stats.frameMs(), stats.fps(), stats.submitMs(), scene.stats().cameras,
                    scene.stats().drawCalls + ui.drawCalls(), scene.stats().lights);
      ui.drawScreenText(line, {8, 0, static_cast<float>(w) - 16, static_cast<float>(h) - 8}, 16, {1, 1, 0.4f, 1},
                        TextAlignment::UpperLeft, w, h);
    }
  }

  int run();
};

int Loop::run() {
  std::string error;
  if (!control.open(options, std::make_unique<DeviceDriver>(input), error)) {
    std::cerr << "hollowmay: " << error << '\n';
    return kExitBadArguments;
  }
  // A screenshot run steps at the fixed frame time, as fast as it can; replays, the
  // automatic player and recordings step 1/60 s per frame, shown at 60 frames a second.
  const bool capture = !options.screenshotFile.empty();
  driven = !control.usesDevices();
  fixedTime = capture || driven || control.recording();
  const bool paced = fixedTime && !capture;

  WindowOptions wo;
  wo.width = control.screenWidth();
  wo.height = control.screenHeight();
  wo.fullscreen = options.fullscreen;
  if (!window.open(wo, error)) {
    std::cerr << "hollowmay: " << error << '\n';
    return kExitNoGraphics;
  }
  int dw = 0, dh = 0, ww = 0, wh = 0;
  window.drawableSize(dw, dh);
  window.windowSize(ww, wh);

  EngineOptions eo;
  eo.contentDir = options.contentDir;
  eo.headless = false;
  // Watched input was made for one screen size; the game keeps it whatever the window does.
  eo.screenWidth = driven ? control.screenWidth() : dw;
  eo.screenHeight = driven ? control.screenHeight() : dh;
  eo.seed = control.seed();
  engine = std::make_unique<Engine>(eo);
  Engine& e = *engine;
  e.log().setSink(options.logToStdout ? Log::Sink::StandardOutput : Log::Sink::StandardError);
  e.setPreferences(control.preferences(e.log()));
  e.setUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });

  if (!scene.init(error) || !ui.init(kDefaultFontPath, e.log(), error)) {
    std::cerr << "hollowmay: the renderer cannot start: " << error << '\n';
    return kExitNoGraphics;
  }
  if (AudioModule* audio = e.module<AudioModule>())
    if (auto out = openOpenAlOutput(e.log())) audio->setOutput(std::move(out));

  if (!e.scenes().loadSceneList(error)) {
    std::cerr << "hollowmay: " << error << '\n';
    return kExitSceneFailed;
  }
  control.begin(e);
  const bool loaded = control.scene().empty() ? e.scenes().loadNow(0) : e.scenes().loadNow(control.scene());
  if (!loaded) {
    if (e.log().sink() != Log::Sink::StandardError) std::cerr << "hollowmay: " << e.scenes().lastError() << '\n';
    return kExitSceneFailed;
  }

  const std::optional<std::int64_t> limit = control.frameLimit() ? control.frameLimit()
                                            : capture                ? std::optional<std::int64_t>(1)
                                                                     : std::nullopt;
  const int steps = driven ? options.speed : 1;  // engine frames per shown frame
  std::int64_t ran = 0;
  bool done = false;
  double last = nowSeconds();
  while (!done) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) onEvent(ev);
    if (quit || e.quitRequested()) break;
    if (minimized && !capture) {
      SDL_WaitEventTimeout(nullptr, 100);
      last = nowSeconds();
      continue;
    }
    window.drawableSize(dw, dh);
    window.windowSize(ww, wh);
    input.setSizes(ww, wh, dw, dh);
    if (!driven) e.input().setScreenSize(dw, dh);

    const double now = nowSeconds();
    const float real = std::min(static_cast<float>(now - last), kLongestFrame);
    const float dt = fixedTime ? kFixedFrame : real;
    last = now;
    stats.addFrame(capture ? kFixedFrame : real);
    for (int k = 0; k < steps && !done; ++k) {
      e.setRawInput(control.next(e, ran + 1));
      e.frame(dt);
      ++ran;
      done = (limit && ran >= *limit) || control.finished() || e.quitRequested();
    }
    draw(dw, dh);
    if (capture && limit && ran == *limit) {
      if (!writeScreenshot(options.screenshotFile, dw, dh, error)) {
        std::cerr << "hollowmay: " << error << '\n';
        return kExitBadArguments;
      }
    }
    applySwapInterval(fixedTime);
    window.swap();
    // Without vertical sync the target frame rate (60 when paced) paces the loop.
    const int target = paced ? 60 : e.display().targetFrameRate;
    if (!capture && swapInterval == 0 && target > 0) {
      const double wait = 1.0 / target - (nowSeconds() - now);
      if (wait > 0.0005) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
  }
  control.end(e, quit);
  ended = true;
  return kExitOk;
}

int runWindowed(const AppOptions& options) {
  Loop loop(options);
  int code = loop.run();
  // The engine goes before the GL and sound objects it may still point into, and
  // before the closing lines so that no log line follows them.
  loop.engine.reset();
  std::fflush(stdout);
  if (loop.ended) code = loop.control.report();
  return code;
}

const bool kRegistered = setWindowedRunner(&runWindowed);

}  // namespace

}  // namespace hm::desktop
