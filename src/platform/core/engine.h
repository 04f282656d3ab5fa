#pragma once
// The engine: the running world of scene objects, the frame loop and the services
// components use (time, input, log, random numbers, preferences, assets, scenes).
//
// One frame, in order: input; the physics steps due (fixed-step calls, then the
// physics modules); first-frame calls, then per-frame calls; timed sequences and
// delayed calls; animation modules; after-frame calls; end of frame (destroyed objects
// removed, a requested scene load); presenting (sound, drawing).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>
#include "platform/base/asset.h"
#include "platform/base/input.h"
#include "platform/base/log.h"
#include "platform/core/module.h"
#include "platform/base/random.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace hm {

class Preferences;
class Scheduler;
class SceneManager;

// Global sound state; the audio module plays by it.
struct AudioGlobals {
  bool paused = false;
  float volume = 1;
};

struct DisplaySettings {
  int targetFrameRate = -1;  // -1: the platform default
  int vSyncCount = 1;
  int refreshRate = 60;      // of the screen's current resolution
};

struct EngineOptions {
  std::string contentDir;  // empty: the built-in content folder (or $HM_CONTENT)
  std::uint64_t seed = 1;
  bool headless = true;
  int screenWidth = 1280;
  int screenHeight = 720;
};

class CallList {
 public:
  explicit CallList(int slot) : slot_(slot) {}
  void add(Component* c);
  void remove(Component* c);
  template <class F>
  void forEach(F&& f) {
    ++iterating_;
    const std::size_t n = items_.size();  // added during the pass wait for the next
    for (std::size_t i = 0; i < n; ++i)
      if (Component* c = items_[i]) f(c);
    if (--iterating_ == 0 && holes_ > 0) compact();
  }
  std::size_t size() const { return items_.size() - holes_; }

 private:
  void compact();
  int slot_;
  int iterating_ = 0;
  std::size_t holes_ = 0;
  std::vector<Component*> items_;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Services.
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Log& log() { return log_; }
  const Log& log() const { return log_; }
  Random& random() { return random_; }
  Preferences& prefs() { return *prefs_; }
  void setPreferences(std::unique_ptr<Preferences> prefs);
  AssetStore& assets() { return assets_; }
  SceneManager& scenes() { return *scenes_; }
  const SceneManager& scenes() const { return *scenes_; }
  Scheduler& scheduler() { return *scheduler_; }
  AudioGlobals& audio() { return audio_; }
  const AudioGlobals& audio() const { return audio_; }
  DisplaySettings& display() { return display_; }
  const EngineOptions& options() const { return options_; }
  bool headless() const { return options_.headless; }

  template <class M>
  M* module() const {
    for (auto& [type, m] : modules_)
      if (type == typeid(M)) return static_cast<M*>(m.get());
    return nullptr;
  }

  // Objects.
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  // A full copy of `original` with its children and components (their described
  // fields; references inside the copied hierarchy point into the copy). The copy is
  // named like the original plus "(Clone)".
  SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                           SceneObject* parent = nullptr);
  SceneObject& instantiate(const SceneObject& original);
  // Removed at the end of the frame (children too).
  void destroy(SceneObject& object);
  void destroy(Component& component);

  // Lookups: active objects only, in creation order, as components expect.
  SceneObject* find(std::string_view name) const;  // a name or a "Parent/Child" path
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  // Every object, active or not (tools, tests, the loader).
  SceneObject* findAny(std::string_view name) const;
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
  template <class T>
  T* findComponent() const {
    for (auto& o : objects_)
      if (o->activeInHierarchy() && !o->destroyed())
        if (T* t = o->getComponent<T>(); t && t->enabled()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents() const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if (o->activeInHierarchy() && !o->destroyed())
        for (T* t : o->getComponents<T>()) out.push_back(t);
    return out;
  }

  // The frame.
  void frame(float realDelta);
  // Input the device (or a script) gives for the next frame.
  void setRawInput(RawInput raw) { rawInput_ = std::move(raw); }
  void setApplicationPaused(bool paused);  // tells components that ask for it

  // Requests.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Opens one of the addresses of the build settings (store, developer and web pages);
  // any other address is refused with a warning. Headless runs log the request.
  bool openUrl(std::string_view url);
  void setUrlOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  static const std::vector<std::string>& allowedUrls();

  // Calls `f` guarded: a SceneError or other exception is logged as one line naming
  // the component and its object, and the step is abandoned.
  template <class F>
  void guarded(const Component& c, const char* hook, F&& f) {
    try {
      f();
    } catch (...) {
      reportFailure(&c, hook);
    }
  }
  void reportFailure(const Component* c, const char* hook);  // from inside a catch

 private:
  friend class SceneObject;
  friend class Component;
  friend class LoaderAccess;  // scene loading's own calls (platform/scene/loader_access.h)

  std::unique_ptr<SceneObject> makeStagedObject(std::string name);
  void placeStaged(std::vector<std::unique_ptr<SceneObject>> objects);
  void destroySceneObjects();  // every object not kept across loads, at once
  void beforeSceneChange();
  void afterSceneLoaded(int index);
  void bindReferenceSites(Component& c);

  void onComponentActivated(Component& c);   // enable + lists + start queue
  void onComponentDeactivated(Component& c);
  void activateComponent(Component& c);      // awake if needed, then enable
  void destroyNow(SceneObject& o);
  void destroyComponentNow(Component& c);
  void endOfFrame();
  void runFixedSteps();
  void runStarts();

  EngineOptions options_;
  Time time_;
  Input input_;
  Log log_;
  Random random_;
  std::unique_ptr<Preferences> prefs_;
  AssetStore assets_;
  AudioGlobals audio_;
  DisplaySettings display_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineModule>>> modules_;

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::uint64_t nextObjectId_ = 1;
  CallList updates_{0}, fixedUpdates_{1}, lateUpdates_{2};
  std::vector<std::pair<Component*, LifeRef>> startQueue_;
  std::vector<SceneObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  double fixedAccumulator_ = 0;
  RawInput rawInput_;
  bool quitRequested_ = false;
  std::function<void(const std::string&)> urlOpener_;
  std::vector<std::string> openedUrls_;
};

}  // namespace hm
