#pragma once
// A small world for game tests: an engine with a captured log and an in-memory
// preference store, fixed-time stepping, and touches and keys to inject.
#include <map>
#include <string>
#include <vector>
#include "platform/core/engine.h"
#include "platform/base/preferences.h"
#include "platform/scene/scene_manager.h"

namespace hm::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class TestWorld {
 public:
  explicit TestWorld(EngineOptions options = {});

  Engine& engine() { return engine_; }
  Log& log() { return engine_.log(); }
  Preferences& prefs() { return engine_.prefs(); }

  SceneObject& object(std::string name, SceneObject* parent = nullptr) {
    return engine_.createObject(std::move(name), parent);
  }
  template <class T>
  T& add(SceneObject& o) {
    return o.addComponent<T>();
  }

  // Frames at a fixed frame time; `seconds` rounds to whole frames.
  void step(int frames = 1, float dt = kFrame);
  void stepSeconds(double seconds, float dt = kFrame);

  // A scene given as JSON text, loaded at once. False (and the error logged) on failure.
  bool loadScene(const std::string& name, const std::string& json);
  // tests/fixtures/scenes/<name>.json with prefabs from tests/fixtures/prefabs.
  bool loadFixture(const std::string& name);
  // The content folder's scene list, then the scene `name` of it at once. Empty when
  // both worked, else why not.
  std::string loadListed(const std::string& name);

  // Touches (pixels, origin bottom-left) and keys, as the device would report them.
  void press(int finger, Vec2 position);
  void move(int finger, Vec2 position) { press(finger, position); }
  void release(int finger);
  void cancel(int finger);
  void holdKey(Key key);
  void releaseKey(Key key);
  // Touches down for exactly one frame, then lifted: one began frame and one ended frame.
  void tap(int finger, Vec2 position);

  bool logged(const std::string& line) { return engine_.log().contains(line); }
  int loggedCount(const std::string& line) { return engine_.log().count(line); }
  const std::vector<std::string>& logLines() { return engine_.log().lines(); }
  // The engine's "error: " and "warning: " lines so far.
  std::vector<std::string> problemLines();
  const std::vector<std::string>& requestedScenes() { return engine_.scenes().requested(); }

 private:
  void pushInput();
  Engine engine_;
  std::map<int, RawTouch> touches_;
  std::vector<int> canceled_;
  std::vector<Key> keys_;
};

std::string fixturePath(const std::string& relative);

// The shipped content folder (content/), at a screen size.
inline EngineOptions shippedContent(int width = 1280, int height = 720) {
  EngineOptions o;
  o.contentDir = HM_CONTENT_DIR;
  o.screenWidth = width;
  o.screenHeight = height;
  return o;
}

// One line after another, for failure messages.
inline std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

}  // namespace hm::test
