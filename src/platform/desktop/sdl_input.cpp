/*
 * Translates SDL events into presses, moves and releases on one DeviceQueue, which fill() drains
 * once a frame. Mouse and touch positions are first converted to bottom-left drawable pixels, so
 * setSizes() has to be current before handle() runs. The mouse goes through the same calls as a
 * finger, under an id of its own.
 */
#include "platform/desktop/sdl_input.h"

#include <SDL.h>
#include <limits>

namespace hm::desktop {

bool keyFromSdl(std::int32_t k, Key& out) {
  // The offset arithmetic needs the letters of Key to be consecutive and in alphabetical order:
  // SDLK_c becomes Key::A + 2. The digit and function key ranges below rest on the same rule.
  if (k >= SDLK_a && k <= SDLK_z) {
    out = static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    return true;
  }
  if (k >= SDLK_0 && k <= SDLK_9) {
    out = static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    return true;
  }
  if (k >= SDLK_F1 && k <= SDLK_F12) {
    out = static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    return true;
  }
  switch (k) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: out = Key::Escape; return true;
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_RETURN: case SDLK_KP_ENTER: out = Key::Return; return true;
    case SDLK_TAB: out = Key::Tab; return true;
    case SDLK_BACKSPACE: out = Key::Backspace; return true;
    case SDLK_LSHIFT: out = Key::LeftShift; return true;
    case SDLK_RSHIFT: out = Key::RightShift; return true;
    case SDLK_LCTRL: out = Key::LeftControl; return true;
    case SDLK_RCTRL: out = Key::RightControl; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    default: return false;
  }
}

void SdlInput::setSizes(int windowW, int windowH, int drawableW, int drawableH) {
  // Sizes of zero or less become 1, which keeps the divisions in fromWindowPoint() defined.
  windowW_ = windowW > 0 ? windowW : 1;
  windowH_ = windowH > 0 ? windowH : 1;
  drawableW_ = drawableW > 0 ? drawableW : 1;
  drawableH_ = drawableH > 0 ? drawableH : 1;
}

// Scales points to pixels, then flips y. With an 800x600 window on a 1600x1200 drawable, (100, 50)
// becomes (200, 1100).
Vec2 SdlInput::fromWindowPoint(int x, int y) const {
  const float sx = static_cast<float>(drawableW_) / static_cast<float>(windowW_);
  const float sy = static_cast<float>(drawableH_) / static_cast<float>(windowH_);
  return {static_cast<float>(x) * sx, static_cast<float>(drawableH_) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window from the top-left, so the window size
// plays no part: y = 0.25 on a drawable 1200 high becomes 900.
Vec2 SdlInput::fromNormalized(float x, float y) const {
  return {x * static_cast<float>(drawableW_), static_cast<float>(drawableH_) - y * static_cast<float>(drawableH_)};
}

bool SdlInput::handle(const SDL_Event& e) {
  // Touch ids come from SDL; the mouse takes one no touch can have.
  constexpr std::int64_t kMouse = std::numeric_limits<std::int64_t>::min();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a touch as a mouse event. Those are swallowed here because the finger
      // cases already queue the touch; passing them on would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      queue_.press(kMouse, fromWindowPoint(e.button.x, e.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      queue_.move(kMouse, fromWindowPoint(e.motion.x, e.motion.y));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      // The move comes before the release so that the press ends where the button was let go, even
      // without a motion event in between.
      queue_.move(kMouse, fromWindowPoint(e.button.x, e.button.y));
      queue_.release(kMouse);
      return true;
    case SDL_FINGERDOWN:
      queue_.press(e.tfinger.fingerId, fromNormalized(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERMOTION:
      queue_.move(e.tfinger.fingerId, fromNormalized(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERUP:
      queue_.move(e.tfinger.fingerId, fromNormalized(e.tfinger.x, e.tfinger.y));
      queue_.release(e.tfinger.fingerId);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key k;
      // A key the game does not know is still reported as input, and nothing is queued for it.
      if (!keyFromSdl(e.key.keysym.sym, k)) return true;
      if (e.type == SDL_KEYDOWN) queue_.pressKey(k);
      else queue_.releaseKey(k);
      return true;
    }
    default:
      return false;
  }
}

void SdlInput::releaseAll() { queue_.releaseAll(); }

void SdlInput::fill(RawInput& out) { queue_.takeFrame(out); }

}  // namespace hm::desktop
