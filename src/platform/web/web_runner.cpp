// The game in a browser page: the frame loop runs on requestAnimationFrame (the
// browser calls one frame at a time; nothing blocks), drawing goes through a WebGL 2
// context into the GL ES 3 renderer, sound through emscripten's OpenAL on Web Audio.
// Registered as the program's windowed runner.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/desktop/al_output.h"
#include "platform/desktop/gpu_cache.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/ui_renderer.h"
#include "platform/run/app.h"
#include "platform/scene/scene_manager.h"
#include "platform/web/web_input.h"
#include "platform/web/web_page.h"
#include "platform/web/web_preferences.h"

namespace hm::web {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kFont = "/fonts/DejaVuSans.ttf";  // preloaded with the content
constexpr float kLongestFrame = 0.25f;  // after a stall the game steps at most this far

struct Page {
  std::unique_ptr<Engine> engine;
  desktop::GpuCache cache;
  desktop::SceneRenderer scene;
  desktop::UiRenderer ui;
  WebInput input{kCanvas};
  RawInput raw;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
  double last = 0;
  PageView view;
  bool hidden = false;
  int pixelW = 0, pixelH = 0;

  // The canvas fills its box in CSS pixels; its drawing buffer follows the box
  // times the device pixel ratio.
  void followSize() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 0.5, 4.0);
    const int w = std::max(1, static_cast<int>(cssW * ratio + 0.5));
    const int h = std::max(1, static_cast<int>(cssH * ratio + 0.5));
    if (w != pixelW || h != pixelH) {
      emscripten_set_canvas_element_size(kCanvas, w, h);
      pixelW = w;
      pixelH = h;
    }
    input.setSizes(cssW, cssH, w, h);
    engine->input().setScreenSize(w, h);
    view.cssWidth = cssW > 0 ? cssW : 1;
    view.cssHeight = cssH > 0 ? cssH : 1;
    view.pixelWidth = w;
    view.pixelHeight = h;
  }

  void setHidden(bool h) {
    if (h == hidden) return;
    hidden = h;
    view.hidden = h;
    if (h) input.releaseAll();
    engine->setApplicationPaused(h);
    last = emscripten_get_now() / 1000.0;
  }

  void frame() {
    if (hidden) return;
    followSize();
    const double now = emscripten_get_now() / 1000.0;
    const float dt = std::min(static_cast<float>(now - last), kLongestFrame);
    last = now;
    input.fill(raw);
    engine->setRawInput(raw);
    engine->frame(dt);
    ++view.frames;
    const double drawn = emscripten_get_now();
    scene.render(*engine, pixelW, pixelH, cache);
    ui.render(*engine, pixelW, pixelH, cache);
    view.updateMs = drawn - now * 1000.0;
    view.drawMs = emscripten_get_now() - drawn;
    if (view.frames == 1) EM_ASM({ if (Module.hmFirstFrame) Module.hmFirstFrame(); });
  }
};

Page* gPage = nullptr;

void frameOfPage(void* page) { static_cast<Page*>(page)->frame(); }

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* page) {
  static_cast<Page*>(page)->setHidden(e->hidden != 0);
  return EM_FALSE;
}

// The allow-listed address (the engine checks it) in a new tab, without giving
// the new page a handle on this one.
void openInNewTab(const std::string& url) {
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
}

int runInPage(const AppOptions& options) {
  auto* page = new Page();  // lives as long as the page: the browser calls its frames
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_TRUE;
  page->gl = emscripten_webgl_create_context(kCanvas, &attrs);
  if (page->gl <= 0) {
    std::cerr << "hollowmay: this browser gives no WebGL 2 context\n";
    EM_ASM({ if (Module.hmFailed) Module.hmFailed("This browser cannot show the game (no WebGL 2)."); });
    return kExitNoGraphics;
  }
  emscripten_webgl_make_context_current(page->gl);

  EngineOptions eo;
  eo.contentDir = options.contentDir.empty() ? "/content" : options.contentDir;
  eo.headless = false;
  eo.screenWidth = 1280;
  eo.screenHeight = 720;
  eo.seed = options.seed ? *options.seed : static_cast<std::uint64_t>(emscripten_random() * 4294967296.0) ^
                                               static_cast<std::uint64_t>(emscripten_get_now() * 1000.0);
  page->engine = std::make_unique<Engine>(eo);
  Engine& e = *page->engine;
  e.log().setSink(options.logToStdout ? Log::Sink::StandardOutput : Log::Sink::StandardError);
  e.setPreferences(std::make_unique<WebPreferences>(e.log()));
  e.setUrlOpener(openInNewTab);

  std::string error;
  if (!page->scene.init(error) || !page->ui.init(kFont, e.log(), error)) {
    std::cerr << "hollowmay: the renderer cannot start: " << error << '\n';
    return kExitNoGraphics;
  }
  if (AudioModule* audio = e.module<AudioModule>())
    if (auto out = desktop::openOpenAlOutput(e.log())) audio->setOutput(std::move(out));
  if (!e.scenes().loadSceneList(error)) {
    std::cerr << "hollowmay: " << error << '\n';
    return kExitSceneFailed;
  }
  if (!(options.scene.empty() ? e.scenes().loadNow(0) : e.scenes().loadNow(options.scene))) {
    std::cerr << "hollowmay: " << e.scenes().lastError() << '\n';
    return kExitSceneFailed;
  }
  page->followSize();
  page->last = emscripten_get_now() / 1000.0;
  emscripten_set_visibilitychange_callback(page, EM_FALSE, onVisibility);
  page->view.engine = page->engine.get();
  gPage = page;
  // Frames on requestAnimationFrame; main returns into the browser's event loop.
  emscripten_set_main_loop_arg(frameOfPage, page, 0, EM_FALSE);
  return kExitOk;
}

const bool kRegistered = setWindowedRunner(&runInPage);

}  // namespace

const PageView* currentPage() { return gPage ? &gPage->view : nullptr; }

}  // namespace hm::web
