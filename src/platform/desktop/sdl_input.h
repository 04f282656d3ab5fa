#pragma once
// Turns window events into the input the engine reads each frame: the mouse stands in
// for a finger (finger 0 when it is free) while its left button is held, touch-screen
// fingers are real fingers (several at once), and keys are tracked by key. Positions
// are drawable pixels with the origin at the bottom-left. The events queue up between
// frames (DeviceQueue), so a tap or a key press shorter than a frame still reaches the
// game: down in one frame, up in the next.
#include <cstdint>
#include "platform/base/input.h"

union SDL_Event;

namespace hm::desktop {

// The game key for an SDL keycode; false for keys the game does not know.
bool keyFromSdl(std::int32_t sdlKeycode, Key& out);

class SdlInput {
 public:
  static constexpr int kMaxFingers = DeviceQueue::kMaxFingers;

  // Window size in points and drawable size in pixels (high-DPI screens differ).
  void setSizes(int windowW, int windowH, int drawableW, int drawableH);
  // Returns true when the event was input.
  bool handle(const SDL_Event& e);
  // Lost focus: keys and fingers are let go.
  void releaseAll();
  // The raw input of the next frame, taken from what has queued up. Reuses `out`'s
  // storage.
  void fill(RawInput& out);

 private:
  Vec2 fromWindowPoint(int x, int y) const;
  Vec2 fromNormalized(float x, float y) const;

  DeviceQueue queue_;
  int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
};

}  // namespace hm::desktop
