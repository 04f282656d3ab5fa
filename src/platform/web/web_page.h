#pragma once
// What the running page shows, for the page's own status calls (src/app/web_probe.cpp).
#include <cstdint>

namespace hm {
class Engine;
}

namespace hm::web {

struct PageView {
  Engine* engine = nullptr;
  std::int64_t frames = 0;   // frames shown since the page started
  bool hidden = false;       // the page is in the background (the game is paused)
  double cssWidth = 1, cssHeight = 1;  // the canvas in CSS pixels
  int pixelWidth = 1, pixelHeight = 1;  // its drawing buffer
  // Milliseconds the last frame spent in the game and in issuing its drawing (the
  // browser draws after the frame returns, so that cost is not in here).
  double updateMs = 0, drawMs = 0;
};

// The page's game once it runs; null before.
const PageView* currentPage();

}  // namespace hm::web
