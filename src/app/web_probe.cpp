// The browser page's status calls, for its loading screen and the browser test:
// what scene runs, how many frames were shown, where the player stands and looks,
// where to touch a button or a control, and a stored preference.
#include <emscripten.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include "autoplay/ui_taps.h"
#include "platform/base/preferences.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/web/web_page.h"

namespace {

std::string& reply() {
  static std::string text;
  return text;
}

void append(std::string& to, const char* format, auto... values) {
  char buf[256];
  const int n = std::snprintf(buf, sizeof buf, format, values...);
  if (n > 0) to.append(buf, static_cast<std::size_t>(std::min(n, static_cast<int>(sizeof buf) - 1)));
}

}  // namespace

// {"ready":true,"scene":"Scene1","frames":812,"hidden":false,"width":1280,"height":720,
//  "player":{"x":..,"y":..,"z":..,"yaw":degrees}}
extern "C" EMSCRIPTEN_KEEPALIVE const char* hm_web_status() {
  std::string& out = reply();
  const hm::web::PageView* page = hm::web::currentPage();
  if (!page || !page->engine) return "{\"ready\":false}";
  const hm::Engine& e = *page->engine;
  out = "{\"ready\":true,\"scene\":\"" + e.scenes().activeName() + "\"";  // scene names are plain words
  append(out, ",\"frames\":%lld,\"hidden\":%s,\"width\":%d,\"height\":%d", static_cast<long long>(page->frames),
         page->hidden ? "true" : "false", page->pixelWidth, page->pixelHeight);
  append(out, ",\"updateMs\":%.3f,\"drawMs\":%.3f", page->updateMs, page->drawMs);
  if (const hm::SceneObject* p = e.findWithTag("Player")) {
    const hm::Vec3 pos = p->position();
    const hm::Vec3 f = p->forward();
    append(out, ",\"player\":{\"x\":%.4f,\"y\":%.4f,\"z\":%.4f,\"yaw\":%.3f}", pos.x, pos.y, pos.z,
           std::atan2(f.x, f.z) * 180.0 / 3.14159265358979);
  }
  out += "}";
  return out.c_str();
}

// Where a touch reaches the button labelled `word`, or the UI object at the path
// `word` ("HUD/MoveStick"), in the page's CSS pixels: {"x":..,"y":..}; null when
// there is none on the screen.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hm_web_touch_point(const char* word) {
  const hm::web::PageView* page = hm::web::currentPage();
  if (!page || !page->engine) return "null";
  const hm::Engine& e = *page->engine;
  const hm::SceneObject* target = nullptr;
  if (const hm::Button* b = hm::autoplay::findButton(e, word)) target = &b->object();
  else target = e.find(word);
  if (!target) return "null";
  const auto point = hm::autoplay::touchPointOn(e, *target);
  if (!point) return "null";
  std::string& out = reply();
  out.clear();
  const double sx = page->cssWidth / page->pixelWidth, sy = page->cssHeight / page->pixelHeight;
  append(out, "{\"x\":%.2f,\"y\":%.2f}", point->x * sx, (page->pixelHeight - point->y) * sy);
  return out.c_str();
}

// A stored preference, or -1 when it is not set.
extern "C" EMSCRIPTEN_KEEPALIVE int hm_web_preference(const char* key) {
  const hm::web::PageView* page = hm::web::currentPage();
  if (!page || !page->engine) return -1;
  return page->engine->prefs().getInt(key, -1);
}
