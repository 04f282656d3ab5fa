#include "platform/base/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace hm {

namespace {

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

float stepTowards(float from, float to, float maxStep) {
  if (std::fabs(to - from) <= maxStep) return to;
  return from + (to > from ? maxStep : -maxStep);
}

}  // namespace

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

void Input::beginFrame(const RawInput& raw, float unscaledDeltaTime) {
  // Touches: phases come from comparing with the fingers that were down last frame.
  touches_.clear();
  for (const RawTouch& r : raw.touches) {
    const auto same = [&](const Touch& t) { return t.fingerId == r.fingerId; };
    if (std::any_of(touches_.begin(), touches_.end(), same)) continue;  // one report per finger
    Touch t;
    t.fingerId = r.fingerId;
    t.position = r.position;
    auto prev = std::find_if(previous_.begin(), previous_.end(), same);
    if (prev == previous_.end()) {
      t.phase = TouchPhase::Began;
    } else {
      t.deltaPosition = r.position - prev->position;
      if (r.canceled)
        t.phase = TouchPhase::Canceled;
      else
        t.phase = r.position != prev->position ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    touches_.push_back(t);
  }
  for (const Touch& p : previous_) {
    const bool present = std::any_of(raw.touches.begin(), raw.touches.end(),
                                     [&](const RawTouch& r) { return r.fingerId == p.fingerId; });
    if (!present) touches_.push_back(Touch{p.fingerId, p.position, Vec2(0, 0), TouchPhase::Ended});
  }
  previous_.clear();
  for (const Touch& t : touches_)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) previous_.push_back(t);

  // Keys and their edges.
  bool before[kKeyCount];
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
  const float step = kAxisSpeed * std::max(0.0f, unscaledDeltaTime);
  for (AxisState& a : axes_) {
    if (a.name == "Horizontal")
      a.raw = pair(Key::D, Key::Right) - pair(Key::A, Key::Left);
    else if (a.name == "Vertical")
      a.raw = pair(Key::W, Key::Up) - pair(Key::S, Key::Down);
    if ((a.raw > 0 && a.value < 0) || (a.raw < 0 && a.value > 0)) a.value = 0;  // reversal
    a.value = stepTowards(a.value, a.raw, step);
  }
}

bool Input::key(Key k) const { return valid(k) && held_[index(k)]; }
bool Input::keyDown(Key k) const { return valid(k) && down_[index(k)]; }
bool Input::keyUp(Key k) const { return valid(k) && up_[index(k)]; }

const Input::AxisState* Input::findAxis(std::string_view name) const {
  for (const AxisState& a : axes_)
    if (a.name == name) return &a;
  return nullptr;
}

Input::AxisState& Input::axisState(std::string_view name) {
  for (AxisState& a : axes_)
    if (a.name == name) return a;
  axes_.push_back(AxisState{std::string(name)});
  return axes_.back();
}

float Input::axis(std::string_view name) const {
  const AxisState* a = findAxis(name);
  if (!a) return 0;
  return a->virtualValue != 0 ? a->virtualValue : a->value;
}

float Input::axisRaw(std::string_view name) const {
  const AxisState* a = findAxis(name);
  if (!a) return 0;
  return a->virtualValue != 0 ? a->virtualValue : a->raw;
}

void Input::setVirtualAxis(std::string_view name, float value) {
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
