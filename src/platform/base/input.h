#pragma once
// Per-frame input as components read it: touches, keys, named axes and buttons,
// and the screen size. Positions are pixels with the origin at the bottom-left.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "platform/base/math.h"

namespace hm {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};
  Vec2 deltaPosition{0, 0};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

enum class Key : std::uint8_t {
  Escape,  // the device back key
  Space, Return, Tab, Backspace,
  LeftShift, RightShift, LeftControl, RightControl,
  Up, Down, Left, Right,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

// "escape", "space", "left shift", "w", "up", "f3", ...; false for an unknown name.
bool keyFromName(std::string_view name, Key& out);
const char* keyName(Key key);

// What the device reports for one frame: the fingers on the screen now and the keys
// held. Phases are worked out by `Input` from frame to frame; a raw touch may force
// `Canceled`.
struct RawTouch {
  int fingerId = 0;
  Vec2 position{0, 0};
  bool canceled = false;
};

struct RawInput {
  std::vector<RawTouch> touches;
  std::vector<Key> keysHeld;
};

// What the devices report between two frames, in order, turned into one RawInput a
// frame so that nothing a person does is lost: a finger that lands and lifts, or a
// key pressed and let go, before the next frame is reported down in that frame and
// up in the next. Each finger and key changes at most once a frame; later changes
// wait, in order, for the frames after. A finger gets the smallest free id
// (0..kMaxFingers-1) in the frame it is reported down; an id let go is given out
// again a frame later, so that every lift is seen. Fingers beyond kMaxFingers, and
// presses beyond a long backlog, are dropped with their moves and release; a press
// that finds every id taken while one is being let go waits a frame for it.
class DeviceQueue {
 public:
  static constexpr int kMaxFingers = 10;

  // `source` is the device's name for a finger (a touch id, or any number the caller
  // keeps for the mouse). Pressing a finger that is down moves it; moving or lifting
  // one that is up does nothing.
  void press(std::int64_t source, Vec2 position);
  void move(std::int64_t source, Vec2 position);
  void release(std::int64_t source);
  // Pressing a held key again (auto-repeat) and letting go of a free one do nothing.
  void pressKey(Key key);
  void releaseKey(Key key);
  // Focus lost: every finger and key lets go, after what is already queued.
  void releaseAll();

  // The next frame's input; what it reports is taken off the queue. Reuses `out`'s
  // storage.
  void takeFrame(RawInput& out);

 private:
  enum class Kind : std::uint8_t { Press, Move, Release, KeyPress, KeyRelease };
  struct Event {
    Kind kind;
    std::int64_t source;  // the finger's source, or the key's index
    Vec2 position;
  };
  struct Finger {
    bool down = false;
    std::int64_t source = 0;
    Vec2 position{0, 0};
  };
  static constexpr std::size_t kMaxQueuedPresses = 256;

  Event* lastQueued(bool key, std::int64_t source);
  bool fingerDownAfterQueue(std::int64_t source);
  bool keyDownAfterQueue(Key key);
  Finger* finger(std::int64_t source);
  std::size_t queuedPresses() const;

  std::vector<Event> queue_;
  std::vector<Event> later_;  // kept for its storage
  Finger fingers_[kMaxFingers];
  bool keys_[static_cast<int>(Key::Count)] = {};
};

class Input {
 public:
  // Starts a frame: touch phases (began / moved / stationary, then ended or
  // canceled once for a finger that left), key edges and axis smoothing.
  void beginFrame(const RawInput& raw, float unscaledDeltaTime);

  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }

  bool key(Key k) const;      // held
  bool keyDown(Key k) const;  // went down this frame
  bool keyUp(Key k) const;    // went up this frame

  // Named axes "Horizontal" (a/d, left/right) and "Vertical" (s/w, down/up), -1..1,
  // smoothed towards the keys at 3 units per second (snapping through 0 on reversal).
  // A virtual axis set by an on-screen control takes precedence while non-zero.
  float axis(std::string_view name) const;
  float axisRaw(std::string_view name) const;
  void setVirtualAxis(std::string_view name, float value);

  // Named buttons: "Jump" (space), "Cancel" (escape), "Submit" (return).
  bool button(std::string_view name) const;
  bool buttonDown(std::string_view name) const;

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void setScreenSize(int width, int height);

 private:
  struct AxisState {
    std::string name;
    float value = 0;
    float raw = 0;
    float virtualValue = 0;
  };
  const AxisState* findAxis(std::string_view name) const;
  AxisState& axisState(std::string_view name);

  std::vector<Touch> touches_;
  std::vector<Touch> previous_;  // fingers down last frame
  bool held_[static_cast<int>(Key::Count)] = {};
  bool down_[static_cast<int>(Key::Count)] = {};
  bool up_[static_cast<int>(Key::Count)] = {};
  std::vector<AxisState> axes_{{"Horizontal"}, {"Vertical"}};
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
};

}  // namespace hm
