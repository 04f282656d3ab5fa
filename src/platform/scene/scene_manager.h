#pragma once
// The scene list and scene loading. The list is content/scenes.json
// ({"scenes": ["Menu", "Scene1", ...]}, index 0 first); scene "X" is the file
// content/scenes/X.json. A load asked for during a frame happens at its end. A scene
// that fails to load is reported in one line and the running scene goes on.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

class Engine;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);

  // Reads content/scenes.json; false (error set) when missing or malformed.
  bool loadSceneList(std::string& error);
  void setSceneList(std::vector<std::string> names) { names_ = std::move(names); }
  // A scene given as text (tests); it joins the end of the list when new.
  void addSource(const std::string& name, std::string json);

  int sceneCount() const { return static_cast<int>(names_.size()); }
  const std::vector<std::string>& sceneNames() const { return names_; }
  int indexOf(std::string_view name) const;  // -1 when not in the list

  // Asks for a load at the end of this frame. An unknown name or an index out of range
  // is reported and refused. A later request in the same frame replaces an earlier one.
  bool load(std::string_view name);
  bool load(int index);
  // Loads at once (start-up, tools, tests). False when it failed (reported).
  bool loadNow(std::string_view name);
  bool loadNow(int index);

  int activeIndex() const { return activeIndex_; }
  const std::string& activeName() const { return activeName_; }
  // Every accepted request, in order (tests assert on these).
  const std::vector<std::string>& requested() const { return requested_; }
  bool hasPending() const { return pending_.has_value(); }
  const std::string& lastError() const { return lastError_; }

  // The engine calls this at the end of each frame.
  void processPending();

  // The content path of a listed scene's file, "scenes/<name>.json".
  std::string scenePath(std::string_view name) const;

 private:
  bool loadIndex(int index);
  Engine& engine_;
  std::vector<std::string> names_;
  std::map<std::string, std::string, std::less<>> sources_;
  std::optional<int> pending_;
  int activeIndex_ = -1;
  std::string activeName_;
  std::vector<std::string> requested_;
  std::string lastError_;
};

}  // namespace hm
