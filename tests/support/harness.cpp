/*
 * Drives an engine one frame at a time from a stored set of touches and keys. The press, release
 * and key calls only edit that set; step hands the engine a full copy before each frame. So an
 * input change is seen at the next step, and a finger stays down until it is released or canceled.
 */
#include "support/harness.h"

#include <algorithm>
#include <cmath>

namespace hm::test {

namespace {
EngineOptions withFixtures(EngineOptions o) {
  // Fills in the fixtures only when no folder is given, so shippedContent keeps its own.
  if (o.contentDir.empty()) o.contentDir = HM_TEST_FIXTURES;
  return o;
}
}  // namespace

std::string fixturePath(const std::string& relative) { return std::string(HM_TEST_FIXTURES) + "/" + relative; }

TestWorld::TestWorld(EngineOptions options) : engine_(withFixtures(std::move(options))) {
  engine_.log().setSink(Log::Sink::None);
  engine_.log().setCapture(true);
}

void TestWorld::pushInput() {
  RawInput raw;
  for (auto& [id, t] : touches_) raw.touches.push_back(t);
  raw.keysHeld = keys_;
  engine_.setRawInput(std::move(raw));
}

void TestWorld::step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) {
    pushInput();
    engine_.frame(dt);
    // A canceled finger is reported once, then gone.
    for (int id : canceled_) touches_.erase(id);
    canceled_.clear();
  }
}

void TestWorld::stepSeconds(double seconds, float dt) {
  // Rounding matters because kFrame is a float slightly above 1/60: half a second divides to about
  // 29.999998, which a plain cast would cut to 29 frames instead of 30.
  step(static_cast<int>(std::lround(seconds / dt)), dt);
}

bool TestWorld::loadScene(const std::string& name, const std::string& json) {
  engine_.scenes().addSource(name, json);
  return engine_.scenes().loadNow(name);
}

std::string TestWorld::loadListed(const std::string& name) {
  std::string error;
  if (!engine_.scenes().loadSceneList(error)) return error;
  return engine_.scenes().loadNow(name) ? std::string() : engine_.scenes().lastError();
}

std::vector<std::string> TestWorld::problemLines() {
  std::vector<std::string> out;
  for (const std::string& l : engine_.log().lines())
    if (l.rfind("error: ", 0) == 0 || l.rfind("warning: ", 0) == 0) out.push_back(l);
  return out;
}

bool TestWorld::loadFixture(const std::string& name) {
  if (engine_.scenes().indexOf(name) < 0) {
    // Setting the list replaces it whole, so the names already there are copied first.
    auto names = engine_.scenes().sceneNames();
    names.push_back(name);
    engine_.scenes().setSceneList(names);
  }
  return engine_.scenes().loadNow(name);
}

// Overwrites the finger's entry, which is why move can be a plain press.
void TestWorld::press(int finger, Vec2 position) { touches_[finger] = RawTouch{finger, position, false}; }
void TestWorld::release(int finger) { touches_.erase(finger); }
void TestWorld::cancel(int finger) {
  if (auto it = touches_.find(finger); it != touches_.end()) {
    // The entry stays in the map, marked, so that the next frame still reports it; an unknown
    // finger is ignored.
    it->second.canceled = true;
    canceled_.push_back(finger);
  }
}
void TestWorld::holdKey(Key key) {
  if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) keys_.push_back(key);
}
void TestWorld::releaseKey(Key key) { keys_.erase(std::remove(keys_.begin(), keys_.end(), key), keys_.end()); }
void TestWorld::tap(int finger, Vec2 position) {
  press(finger, position);
  step();
  // This only drops the touch from the set; the ended frame comes with the caller's next step.
  release(finger);
}

}  // namespace hm::test
