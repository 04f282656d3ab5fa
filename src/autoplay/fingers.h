#pragma once
// The automatic player's fingers: which are on the screen and where, turned into the
// device report of one frame. A tap is a press on one frame and a lift on the next,
// with the finger off the screen for at least one frame before the next tap.
#include <optional>
#include <vector>
#include "platform/base/input.h"
#include "platform/base/math.h"

namespace hm::autoplay {

inline constexpr int kMoveFinger = 0;  // holds the movement joystick
inline constexpr int kLookFinger = 1;  // holds the look control
inline constexpr int kTapFinger = 2;   // taps buttons and the world

class Fingers {
 public:
  // Call first on every frame: lifts the tap finger pressed on the frame before.
  void beginFrame();

  void place(int id, Vec2 at);  // down there now (pressed, or moved if already down)
  void lift(int id);
  void liftAll();
  bool isDown(int id) const { return where(id).has_value(); }
  std::optional<Vec2> where(int id) const;

  // Presses the tap finger at `at` for this frame; false while the previous tap is
  // not over yet (pressed last frame, or lifted last frame).
  bool tap(Vec2 at);
  bool canTap() const { return tapState_ == TapState::Idle; }

  RawInput report() const;

 private:
  enum class TapState { Idle, Pressed, Lifted };
  std::vector<RawTouch> down_;  // in finger order
  TapState tapState_ = TapState::Idle;
};

}  // namespace hm::autoplay
