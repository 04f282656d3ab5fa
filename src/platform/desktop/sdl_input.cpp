#include "platform/desktop/sdl_input.h"

#include <SDL.h>

namespace hm::desktop {

bool keyFromSdl(std::int32_t k, Key& out) {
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
  windowW_ = windowW > 0 ? windowW : 1;
  windowH_ = windowH > 0 ? windowH : 1;
  drawableW_ = drawableW > 0 ? drawableW : 1;
  drawableH_ = drawableH > 0 ? drawableH : 1;
}

Vec2 SdlInput::fromWindowPoint(int x, int y) const {
  const float sx = static_cast<float>(drawableW_) / static_cast<float>(windowW_);
  const float sy = static_cast<float>(drawableH_) / static_cast<float>(windowH_);
  return {static_cast<float>(x) * sx, static_cast<float>(drawableH_) - static_cast<float>(y) * sy};
}

Vec2 SdlInput::fromNormalized(float x, float y) const {
  return {x * static_cast<float>(drawableW_), static_cast<float>(drawableH_) - y * static_cast<float>(drawableH_)};
}

SdlInput::Finger* SdlInput::find(std::int64_t sdlId) {
  for (Finger& f : fingers_)
    if (f.down && f.sdlId == sdlId) return &f;
  return nullptr;
}

SdlInput::Finger* SdlInput::claim(std::int64_t sdlId) {
  if (Finger* f = find(sdlId)) return f;
  for (Finger& f : fingers_)
    if (!f.down) {
      f.down = true;
      f.sdlId = sdlId;
      return &f;
    }
  return nullptr;  // more fingers than we track
}

bool SdlInput::handle(const SDL_Event& e) {
  constexpr std::int64_t kMouse = -1;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      // The mouse is finger 0 whenever it is free.
      if (!fingers_[0].down) {
        fingers_[0] = {true, kMouse, fromWindowPoint(e.button.x, e.button.y)};
      } else if (Finger* f = claim(kMouse)) {
        f->position = fromWindowPoint(e.button.x, e.button.y);
      }
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      if (Finger* f = find(kMouse)) f->position = fromWindowPoint(e.motion.x, e.motion.y);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      if (Finger* f = find(kMouse)) f->down = false;
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
      if (Finger* f = claim(e.tfinger.fingerId)) f->position = fromNormalized(e.tfinger.x, e.tfinger.y);
      return true;
    case SDL_FINGERUP:
      if (Finger* f = find(e.tfinger.fingerId)) f->down = false;
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key k;
      if (keyFromSdl(e.key.keysym.sym, k)) held_[static_cast<int>(k)] = e.type == SDL_KEYDOWN;
      return true;
    }
    default:
      return false;
  }
}

void SdlInput::releaseAll() {
  for (Finger& f : fingers_) f.down = false;
  for (bool& h : held_) h = false;
}

void SdlInput::fill(RawInput& out) const {
  out.touches.clear();
  out.keysHeld.clear();
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingers_[i].down) out.touches.push_back({i, fingers_[i].position, false});
  for (int k = 0; k < static_cast<int>(Key::Count); ++k)
    if (held_[k]) out.keysHeld.push_back(static_cast<Key>(k));
}

}  // namespace hm::desktop
