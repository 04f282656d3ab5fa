#pragma once
// The page's fingers, mouse and keys as the engine's input. Every touch keeps the
// browser's identifier (several fingers at once, as on a phone); the mouse is one
// more finger while its main button is held. Events queue up between frames
// (DeviceQueue), so a tap shorter than a frame still reaches the game. Positions are
// canvas pixels (CSS pixels times the device pixel ratio), origin bottom-left.
#include <string>
#include "platform/base/input.h"

namespace hm::web {

class WebInput {
 public:
  // Listens on the canvas (`selector`, e.g. "#canvas") and on the window for keys.
  explicit WebInput(std::string selector);
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;
  ~WebInput();

  // The canvas's size in CSS pixels and in drawing pixels.
  void setSizes(double cssW, double cssH, int pixelW, int pixelH);
  // The page went to the background: every finger and key lets go.
  void releaseAll() { queue_.releaseAll(); }
  // The next frame's input; reuses `out`'s storage.
  void fill(RawInput& out) { queue_.takeFrame(out); }

  // Called from the page's event callbacks.
  void press(std::int64_t source, double cssX, double cssY) { queue_.press(source, toPixels(cssX, cssY)); }
  void move(std::int64_t source, double cssX, double cssY) { queue_.move(source, toPixels(cssX, cssY)); }
  void release(std::int64_t source, double cssX, double cssY) {
    queue_.move(source, toPixels(cssX, cssY));
    queue_.release(source);
  }
  void pressKey(Key k) { queue_.pressKey(k); }
  void releaseKey(Key k) { queue_.releaseKey(k); }

 private:
  Vec2 toPixels(double cssX, double cssY) const;

  std::string selector_;
  DeviceQueue queue_;
  double cssW_ = 1, cssH_ = 1;
  int pixelW_ = 1, pixelH_ = 1;
};

// The game key for a DOM KeyboardEvent.code ("KeyA", "Escape", ...); false for keys
// the game does not know.
bool keyFromDomCode(const char* code, Key& out);

}  // namespace hm::web
