/*
 * Turns device events into per-frame input in two stages. DeviceQueue's event methods only edit
 * the queue; takeFrame() applies what fits in one frame to the finger and key state and writes a
 * RawInput. Input::beginFrame() compares such a RawInput with the frame before to get touch
 * phases, key edges and smoothed axes, which the query methods then read. beginFrame() should run
 * once a frame, before the queries, because a second call with the same input would clear the
 * edges.
 */
#include "platform/base/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace hm {

namespace {

// Count must stay the last enumerator: it sizes the name table and the key arrays, and the names
// must follow the enum's order.
constexpr int kKeyCount = static_cast<int>(Key::Count);

// Indexed by Key.
constexpr const char* kKeyNames[kKeyCount] = {
    "escape", "space", "return", "tab", "backspace",
    "left shift", "right shift", "left ctrl", "right ctrl",
    "up", "down", "left", "right",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
};

constexpr float kAxisSpeed = 3.0f;  // units per second, towards the keys and back to 0

int index(Key k) { return static_cast<int>(k); }
bool valid(Key k) { return index(k) >= 0 && index(k) < kKeyCount; }

// Lands exactly on `to` once within maxStep, so it neither overshoots nor jitters: with a step of
// 0.05, 0.9 goes to 0.95 and 0.98 goes to 1. maxStep must not be negative.
float stepTowards(float from, float to, float maxStep) {
  if (std::fabs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}

}  // namespace

// Case is ignored, and "back" and "shift" are accepted as extra names for escape and left shift.
// `out` is untouched when the name is unknown.
bool keyFromName(std::string_view name, Key& out) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "back") lower = "escape";
  if (lower == "shift") lower = "left shift";
  for (int i = 0; i < kKeyCount; ++i) {
    if (lower == kKeyNames[i]) {
      out = static_cast<Key>(i);
      return true;
    }
  }
  return false;
}

const char* keyName(Key key) { return valid(key) ? kKeyNames[index(key)] : ""; }

// ---- DeviceQueue ----

DeviceQueue::Event* DeviceQueue::lastQueued(bool key, std::int64_t source) {
  // Searches from the newest event. The kind is compared as well as the number, because a touch id
  // can equal a key's index. The pointer holds only until the queue next changes.
  for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
    const bool isKey = it->kind == Kind::KeyPress || it->kind == Kind::KeyRelease;
    if (isKey == key && it->source == source) return &*it;
  }
  return nullptr;
}

DeviceQueue::Finger* DeviceQueue::finger(std::int64_t source) {
  for (Finger& f : fingers_)
    if (f.down && f.source == source) return &f;
  return nullptr;
}

// Tells how the finger will stand once everything queued is applied. With nothing queued, the
// applied state decides; a queued Move counts as down, since move() queues one only for a finger
// that is down.
bool DeviceQueue::fingerDownAfterQueue(std::int64_t source) {
  const Event* last = lastQueued(false, source);
  return last ? last->kind != Kind::Release : finger(source) != nullptr;
}

bool DeviceQueue::keyDownAfterQueue(Key key) {
  const Event* last = lastQueued(true, index(key));
  return last ? last->kind == Kind::KeyPress : keys_[index(key)];
}

std::size_t DeviceQueue::queuedPresses() const {
  return static_cast<std::size_t>(std::count_if(queue_.begin(), queue_.end(), [](const Event& e) {
    return e.kind == Kind::Press || e.kind == Kind::KeyPress;
  }));
}

void DeviceQueue::press(std::int64_t source, Vec2 position) {
  if (fingerDownAfterQueue(source)) {
    move(source, position);
    return;
  }
  // Only presses are capped. Releases still get in, so a finger or key that was let in can never
  // be stuck down by a full queue.
  if (queuedPresses() >= kMaxQueuedPresses) return;
  queue_.push_back({Kind::Press, source, position});
}

void DeviceQueue::move(std::int64_t source, Vec2 position) {
  // Only where the finger is when the frame looks matters: moves fold into the last
  // queued press or move of the finger.
  if (Event* last = lastQueued(false, source)) {
    // After a queued release the finger is up, so the move is dropped. Otherwise a press at (0, 0)
    // followed by a move to (5, 5) is reported as a press at (5, 5).
    if (last->kind != Kind::Release) last->position = position;
    return;
  }
  if (finger(source)) queue_.push_back({Kind::Move, source, position});
}

void DeviceQueue::release(std::int64_t source) {
  if (fingerDownAfterQueue(source)) queue_.push_back({Kind::Release, source, Vec2(0, 0)});
}

void DeviceQueue::pressKey(Key key) {
  // Checking against the state after the queue lets a press, release and press within one frame
  // all be queued, while auto-repeat adds nothing.
  if (!valid(key) || keyDownAfterQueue(key) || queuedPresses() >= kMaxQueuedPresses) return;
  queue_.push_back({Kind::KeyPress, index(key), Vec2(0, 0)});
}

void DeviceQueue::releaseKey(Key key) {
  if (valid(key) && keyDownAfterQueue(key)) queue_.push_back({Kind::KeyRelease, index(key), Vec2(0, 0)});
}

void DeviceQueue::releaseAll() {
  std::vector<std::int64_t> sources;
  for (const Finger& f : fingers_)
    if (f.down) sources.push_back(f.source);
  for (const Event& e : queue_)
    if (e.kind == Kind::Press) sources.push_back(e.source);
  // A source can be listed twice, as when a finger that is down has a release and a new press
  // queued. The second call finds it already up and adds nothing.
  for (std::int64_t s : sources) release(s);
  for (int k = 0; k < kKeyCount; ++k) releaseKey(static_cast<Key>(k));
}

void DeviceQueue::takeFrame(RawInput& out) {
  // One change per finger and per key this frame; a finger or key whose next change
  // has to wait keeps all its later events waiting behind it, in order.
  std::vector<std::int64_t> changed, blocked;
  // Traced for a quick tap: the press is applied in this frame and the release waits in later_;
  // the next frame applies the release, and the finger's id can be given out in the frame after
  // that.
  bool keyChanged[kKeyCount] = {}, keyBlocked[kKeyCount] = {};
  bool freed[kMaxFingers] = {};  // let go this frame: not given out again until the next
  const auto has = [](const std::vector<std::int64_t>& v, std::int64_t s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  later_.clear();
  for (const Event& e : queue_) {
    if (e.kind == Kind::KeyPress || e.kind == Kind::KeyRelease) {
      const auto k = static_cast<std::size_t>(e.source);
      const bool down = e.kind == Kind::KeyPress;
      // A key that already changed this frame blocks at its next change. Press, release, press of
      // one key is thus seen as down, up, down over three frames.
      if (keyBlocked[k] || (keys_[k] != down && keyChanged[k])) {
        keyBlocked[k] = true;
        later_.push_back(e);
      } else if (keys_[k] != down) {
        keys_[k] = down;
        keyChanged[k] = true;
      }
      continue;
    }
    // Even a move must wait once its finger is blocked, or it would overtake the earlier press or
    // release.
    if (has(blocked, e.source)) {
      later_.push_back(e);
      continue;
    }
    Finger* f = finger(e.source);
    // True only when the event would flip the finger between up and down; a Move never does.
    const bool change = e.kind == Kind::Press ? f == nullptr : e.kind == Kind::Release && f != nullptr;
    if (change && has(changed, e.source)) {
      blocked.push_back(e.source);
      later_.push_back(e);
      continue;
    }
    if (e.kind == Kind::Release && f) {
      f->down = false;
      freed[f - fingers_] = true;
      changed.push_back(e.source);
    } else if (e.kind == Kind::Press && !f) {
      // Takes the smallest usable id: with 0 down and 1 just freed, a new finger gets 2. If all
      // ids are held and none was freed, the press goes into neither list and is lost, and its
      // later release finds no finger.
      int slot = 0;
      while (slot < kMaxFingers && (fingers_[slot].down || freed[slot])) ++slot;
      if (slot < kMaxFingers) {
        fingers_[slot] = {true, e.source, e.position};
        changed.push_back(e.source);
      } else if (std::find(std::begin(freed), std::end(freed), true) != std::end(freed)) {
        blocked.push_back(e.source);  // an id comes free next frame
        later_.push_back(e);
      }
    } else if (f && e.kind != Kind::Release) {
      f->position = e.position;
    }
  }
  // The waiting events become the queue, and the old queue's storage serves later_ next time.
  queue_.swap(later_);

  out.touches.clear();
  out.keysHeld.clear();
  for (int i = 0; i < kMaxFingers; ++i)
    if (fingers_[i].down) out.touches.push_back({i, fingers_[i].position, false});
  for (int k = 0; k < kKeyCount; ++k)
    if (keys_[k]) out.keysHeld.push_back(static_cast<Key>(k));
}

// ---- Input ----

void Input::beginFrame(const RawInput& raw, float unscaledDeltaTime) {
  // Touches: phases come from comparing with the fingers that were down last frame.
  // Fingers are looked up by id in hash maps, so a frame with very many touches
  // costs time in proportion to them, not to their square.
  std::unordered_map<int, const Touch*> wasDown;
  wasDown.reserve(previous_.size());
  // These pointers lead into previous_, so it must not change until the phases and the ended
  // touches below are done.
  for (const Touch& p : previous_) wasDown.emplace(p.fingerId, &p);
  std::unordered_set<int> reported;
  reported.reserve(raw.touches.size());
  touches_.clear();
  for (const RawTouch& r : raw.touches) {
    // The first report of a finger wins; repeats are ignored.
    if (!reported.insert(r.fingerId).second) continue;  // one report per finger
    Touch t;
    t.fingerId = r.fingerId;
    t.position = r.position;
    auto prev = wasDown.find(r.fingerId);
    if (prev == wasDown.end()) {
      t.phase = TouchPhase::Began;
    } else {
      const Touch& p = *prev->second;
      t.deltaPosition = r.position - p.position;
      if (r.canceled)
        t.phase = TouchPhase::Canceled;
      else
        t.phase = r.position != p.position ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    touches_.push_back(t);
  }
  // A finger that is no longer reported ends at its last known position, with no movement.
  for (const Touch& p : previous_)
    if (!reported.count(p.fingerId)) touches_.push_back(Touch{p.fingerId, p.position, Vec2(0, 0), TouchPhase::Ended});
  // Ended and canceled touches are not carried over, so each is reported once, and the same id
  // appearing later begins anew.
  previous_.clear();
  for (const Touch& t : touches_)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) previous_.push_back(t);

  // Keys and their edges.
  bool before[kKeyCount];
  // Last frame's state must be saved before held_ is cleared, since both edges are worked out from
  // the pair.
  std::copy(std::begin(held_), std::end(held_), before);
  std::fill(std::begin(held_), std::end(held_), false);
  for (Key k : raw.keysHeld)
    if (valid(k)) held_[index(k)] = true;
  for (int i = 0; i < kKeyCount; ++i) {
    down_[i] = held_[i] && !before[i];
    up_[i] = !held_[i] && before[i];
  }

  // Axes: raw from the keys, the smoothed value follows it and falls back to 0.
  const auto pair = [&](Key a, Key b) { return held_[index(a)] || held_[index(b)] ? 1.0f : 0.0f; };
  // At 1/60 s the step is 0.05, so a full press takes 20 frames to reach 1. A negative time counts
  // as 0 and leaves the smoothing still.
  const float step = kAxisSpeed * std::max(0.0f, unscaledDeltaTime);
  for (AxisState& a : axes_) {
    if (a.name == "Horizontal")
      a.raw = pair(Key::D, Key::Right) - pair(Key::A, Key::Left);
    else if (a.name == "Vertical")
      a.raw = pair(Key::W, Key::Up) - pair(Key::S, Key::Down);
    // At 0.6 with raw now -1, the value drops to 0 and then moves to -0.05 in the same frame.
    if ((a.raw > 0 && a.value < 0) || (a.raw < 0 && a.value > 0)) a.value = 0;  // reversal
    a.value = stepTowards(a.value, a.raw, step);
  }
}

// The range check comes first because the key indexes the array; Key::Count reads as not held.
bool Input::key(Key k) const { return valid(k) && held_[index(k)]; }
bool Input::keyDown(Key k) const { return valid(k) && down_[index(k)]; }
bool Input::keyUp(Key k) const { return valid(k) && up_[index(k)]; }

const Input::AxisState* Input::findAxis(std::string_view name) const {
  for (const AxisState& a : axes_)
    if (a.name == name) return &a;
  return nullptr;
}

// Adds the axis if it is new, which may move the others, so references from earlier calls must not
// be kept.
Input::AxisState& Input::axisState(std::string_view name) {
  for (AxisState& a : axes_)
    if (a.name == name) return a;
  axes_.push_back(AxisState{std::string(name)});
  return axes_.back();
}

float Input::axis(std::string_view name) const {
  const AxisState* a = findAxis(name);
  if (!a) return 0;
  // A virtual value is returned as set, without smoothing; an axis nobody has named reads 0.
  return a->virtualValue != 0 ? a->virtualValue : a->value;
}

float Input::axisRaw(std::string_view name) const {
  const AxisState* a = findAxis(name);
  if (!a) return 0;
  return a->virtualValue != 0 ? a->virtualValue : a->raw;
}

void Input::setVirtualAxis(std::string_view name, float value) {
  // NaN would pass through clamp and, being unequal to 0, would take over the axis. The value
  // stays in force until it is set again.
  axisState(name).virtualValue = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

namespace {

bool buttonKey(std::string_view name, Key& out) {
  if (name == "Jump") out = Key::Space;
  else if (name == "Cancel") out = Key::Escape;
  else if (name == "Submit") out = Key::Return;
  else return false;
  return true;
}

}  // namespace

bool Input::button(std::string_view name) const {
  Key k;
  // k is set only when the name is known, and the && keeps it from being read otherwise.
  return buttonKey(name, k) && key(k);
}

bool Input::buttonDown(std::string_view name) const {
  Key k;
  return buttonKey(name, k) && keyDown(k);
}

void Input::setScreenSize(int width, int height) {
  screenWidth_ = width;
  screenHeight_ = height;
}

}  // namespace hm
