/*
 * Starts SDL video, opens a window with an OpenGL ES context, and wraps the size, swap and
 * renderer queries on it. open() runs its steps in a fixed order and stops at the first failure;
 * the destructor then releases whatever was reached. The other methods need a successful open(),
 * while the clock at the end stands alone.
 */
#include "platform/desktop/window.h"

#include <SDL.h>
#include "platform/desktop/gl_common.h"

namespace hm::desktop {

// Undoes open() in reverse, since the context belongs to the window and the window to the video
// subsystem. Each test covers an open() that stopped halfway.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::open(const WindowOptions& o, std::string& error) {
  // One GL dispatch (EGL) under X11 and Wayland alike, as with the offscreen driver.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as fingers only
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // This kind of fullscreen keeps the desktop's resolution instead of switching the display to the
  // requested size.
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (!o.visible) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    return false;
  }
  if (SDL_GL_MakeCurrent(window_, context_) != 0) {
    error = std::string("cannot use the OpenGL ES context: ") + SDL_GetError();
    return false;
  }
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) {
    error = "the OpenGL ES context does not answer";
    return false;
  }
  return true;
}

// On a high-density display the two sizes differ: a window 1280 points wide may have 2560 pixels
// to draw into.
void Window::windowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }
void Window::drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

void Window::setSwapInterval(int interval) {
  // Only intervals above 1 have a fallback: a refused 2 becomes 1, while a refused 0 or 1 leaves
  // the setting as it was.
  if (SDL_GL_SetSwapInterval(interval) != 0 && interval > 1) SDL_GL_SetSwapInterval(1);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

std::string Window::rendererName() const {
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return r ? r : "unknown";
}

double nowSeconds() {
  // The counter's frequency does not change while the system runs, so it is read once. Only
  // differences between two results mean anything.
  static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
}

}  // namespace hm::desktop
