#pragma once
// The game window and its GL ES 3.0 context.
#include <string>

struct SDL_Window;

namespace hm::desktop {

struct WindowOptions {
  std::string title = "Hollowmay";
  int width = 1280, height = 720;  // points
  bool fullscreen = false;
  bool visible = true;
};

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Opens the window and makes its context current; false with a one-line reason.
  bool open(const WindowOptions& options, std::string& error);
  void windowSize(int& w, int& h) const;
  void drawableSize(int& w, int& h) const;  // pixels
  // 0 off, 1 every refresh, 2 every other one; falls back to 1 when unsupported.
  void setSwapInterval(int interval);
  void swap();
  std::string rendererName() const;  // the GL renderer string

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdlStarted_ = false;
};

// Seconds from a fixed point, high resolution.
double nowSeconds();

}  // namespace hm::desktop
