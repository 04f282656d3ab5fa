#pragma once
// Turns window events into the input the engine reads each frame: the mouse stands in
// for finger 0 while a button is held, touch-screen fingers are real fingers (several
// at once), and keys held are tracked by key. Positions are drawable pixels with the
// origin at the bottom-left.
#include <cstdint>
#include "platform/base/input.h"

union SDL_Event;

namespace hm::desktop {

// The game key for an SDL keycode; false for keys the game does not know.
bool keyFromSdl(std::int32_t sdlKeycode, Key& out);

class SdlInput {
 public:
  static constexpr int kMaxFingers = 10;

  // Window size in points and drawable size in pixels (high-DPI screens differ).
  void setSizes(int windowW, int windowH, int drawableW, int drawableH);
  // Returns true when the event was input.
  bool handle(const SDL_Event& e);
  // Lost focus: keys and fingers are let go.
  void releaseAll();
  // The raw input of this frame. Reuses `out`'s storage.
  void fill(RawInput& out) const;

 private:
  struct Finger {
    bool down = false;
    std::int64_t sdlId = 0;  // touch finger id, or -1 for the mouse
    Vec2 position{0, 0};
  };
  Finger* find(std::int64_t sdlId);
  Finger* claim(std::int64_t sdlId);
  Vec2 fromWindowPoint(int x, int y) const;
  Vec2 fromNormalized(float x, float y) const;

  Finger fingers_[kMaxFingers];
  bool held_[static_cast<int>(Key::Count)] = {};
  int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
};

}  // namespace hm::desktop
