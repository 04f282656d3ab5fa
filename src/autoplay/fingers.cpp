/*
 * Keeps the fingers that are down and steps a tap through its states, one step per beginFrame. A
 * tap pressed on frame 10 is lifted on 11 and refused there; the next can be pressed on 12.
 */
#include "autoplay/fingers.h"

#include <algorithm>

namespace hm::autoplay {

void Fingers::beginFrame() {
  if (tapState_ == TapState::Pressed) {
    lift(kTapFinger);
    tapState_ = TapState::Lifted;
  } else if (tapState_ == TapState::Lifted) {
    tapState_ = TapState::Idle;
  }
}

void Fingers::place(int id, Vec2 at) {
  for (RawTouch& t : down_)
    if (t.fingerId == id) {
      t.position = at;
      return;
    }
  down_.push_back(RawTouch{id, at, false});
  std::sort(down_.begin(), down_.end(), [](const RawTouch& a, const RawTouch& b) { return a.fingerId < b.fingerId; });
}

void Fingers::lift(int id) {
  std::erase_if(down_, [id](const RawTouch& t) { return t.fingerId == id; });
}

void Fingers::liftAll() {
  down_.clear();
  // Passing through Lifted keeps canTap false until the next beginFrame, or a new press could
  // follow in this same frame.
  if (tapState_ == TapState::Pressed) tapState_ = TapState::Lifted;
}

std::optional<Vec2> Fingers::where(int id) const {
  for (const RawTouch& t : down_)
    if (t.fingerId == id) return t.position;
  return std::nullopt;
}

bool Fingers::tap(Vec2 at) {
  if (tapState_ != TapState::Idle || isDown(kTapFinger)) return false;
  place(kTapFinger, at);
  tapState_ = TapState::Pressed;
  return true;
}

RawInput Fingers::report() const {
  RawInput raw;
  raw.touches = down_;
  return raw;
}

}  // namespace hm::autoplay
