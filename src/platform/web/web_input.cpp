/*
 * Turns browser touch, mouse and key events into calls on a WebInput, which converts positions to
 * pixels and queues them until the next frame takes them. The constructor registers the callbacks
 * with the object's own address as their data and the destructor removes them, so the object must
 * stay in place while it listens. Each position is scaled as its event arrives, with the sizes
 * last given to setSizes().
 */
#include "platform/web/web_input.h"

#include <emscripten/html5.h>
#include <cstring>
#include <limits>

namespace hm::web {

namespace {

// Touch identifiers are small non-negative numbers; the mouse takes one no touch has.
constexpr std::int64_t kMouse = std::numeric_limits<std::int64_t>::min();

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  auto& in = *static_cast<WebInput*>(data);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that are merely still down. When a second finger lands, the
    // first is listed unchanged, and without this test it would be pressed again.
    if (!t.isChanged) continue;
    const double x = static_cast<double>(t.targetX), y = static_cast<double>(t.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART: in.press(t.identifier, x, y); break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE: in.move(t.identifier, x, y); break;
      default: in.release(t.identifier, x, y); break;  // end and cancel
    }
  }
  return EM_TRUE;  // no scrolling, zooming or emulated mouse events
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  auto& in = *static_cast<WebInput*>(data);
  const double x = static_cast<double>(e->targetX), y = static_cast<double>(e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    in.move(kMouse, x, y);
    return EM_FALSE;
  }
  // Tested after the move branch, so moves pass whatever their button field says, while presses
  // and releases count for the main button only.
  if (e->button != 0) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) in.press(kMouse, x, y);
  else in.release(kMouse, x, y);
  return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
  Key k;
  // Keys without a mapping stay with the browser; returning EM_TRUE for the mapped ones suppresses
  // its default action.
  if (!keyFromDomCode(e->code, k)) return EM_FALSE;
  auto& in = *static_cast<WebInput*>(data);
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) in.pressKey(k);
  else in.releaseKey(k);
  return EM_TRUE;
}

}  // namespace

// Leaves `out` untouched when it returns false. The letter, digit and function-key branches add an
// offset to the first key of their run, so Key must keep A to Z, Num0 to Num9 and F1 to F12
// consecutive: "KeyC" becomes Key::A + 2.
bool keyFromDomCode(const char* code, Key& out) {
  const std::size_t n = std::strlen(code);
  if (n == 4 && std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z') {
    out = static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
    return true;
  }
  if (n == 6 && std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9') {
    out = static_cast<Key>(static_cast<int>(Key::Num0) + (code[5] - '0'));
    return true;
  }
  if ((n == 2 || n == 3) && code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
    const int f = n == 2 ? code[1] - '0' : (code[1] - '0') * 10 + (code[2] - '0');
    // "F12" gives 1 * 10 + 2 = 12 and maps to F1 + 11; "F13" is out of range, and a third
    // character that is no digit is refused even if the sum happens to fit.
    if (f < 1 || f > 12 || (n == 3 && (code[2] < '0' || code[2] > '9'))) return false;
    out = static_cast<Key>(static_cast<int>(Key::F1) + (f - 1));
    return true;
  }
  static constexpr struct {
    const char* code;
    Key key;
  } kNamed[] = {
      {"Escape", Key::Escape},         {"Space", Key::Space},           {"Enter", Key::Return},
      {"NumpadEnter", Key::Return},    {"Tab", Key::Tab},               {"Backspace", Key::Backspace},
      {"ShiftLeft", Key::LeftShift},   {"ShiftRight", Key::RightShift}, {"ControlLeft", Key::LeftControl},
      {"ControlRight", Key::RightControl}, {"ArrowUp", Key::Up},        {"ArrowDown", Key::Down},
      {"ArrowLeft", Key::Left},        {"ArrowRight", Key::Right},
  };
  for (const auto& k : kNamed)
    if (std::strcmp(code, k.code) == 0) {
      out = k.key;
      return true;
    }
  return false;
}

namespace {

// Installs the callbacks on `selector` and the page with `input` as their data, or
// takes them away when `input` is null.
void listen(const char* c, WebInput* input) {
  // A null callback unregisters the listener, so one list of calls serves both directions and each
  // event added here is also removed.
  const bool on = input != nullptr;
  emscripten_set_touchstart_callback(c, input, EM_TRUE, on ? onTouch : nullptr);
  emscripten_set_touchmove_callback(c, input, EM_TRUE, on ? onTouch : nullptr);
  emscripten_set_touchend_callback(c, input, EM_TRUE, on ? onTouch : nullptr);
  emscripten_set_touchcancel_callback(c, input, EM_TRUE, on ? onTouch : nullptr);
  emscripten_set_mousedown_callback(c, input, EM_TRUE, on ? onMouse : nullptr);
  emscripten_set_mousemove_callback(c, input, EM_TRUE, on ? onMouse : nullptr);
  // Up anywhere on the page, so a drag that leaves the canvas still ends.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, input, EM_TRUE, on ? onMouse : nullptr);
  // Key events pass through the window whichever element has the focus, so the canvas need not
  // hold it.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, on ? onKey : nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, input, EM_TRUE, on ? onKey : nullptr);
}

}  // namespace

WebInput::WebInput(std::string selector) : selector_(std::move(selector)) { listen(selector_.c_str(), this); }

WebInput::~WebInput() { listen(selector_.c_str(), nullptr); }

void WebInput::setSizes(double cssW, double cssH, int pixelW, int pixelH) {
  // Sizes of zero or less become 1, which keeps the division in toPixels() defined while the
  // canvas has no box.
  cssW_ = cssW > 0 ? cssW : 1;
  cssH_ = cssH > 0 ? cssH : 1;
  pixelW_ = pixelW > 0 ? pixelW : 1;
  pixelH_ = pixelH > 0 ? pixelH : 1;
}

Vec2 WebInput::toPixels(double cssX, double cssY) const {
  const double sx = pixelW_ / cssW_, sy = pixelH_ / cssH_;
  // CSS y runs downwards, so it is subtracted from the height. With a 400x300 box and 800x600
  // pixels, CSS (100,50) becomes (200, 600 - 100) = (200,500).
  return {static_cast<float>(cssX * sx), static_cast<float>(pixelH_ - cssY * sy)};
}

}  // namespace hm::web
