#pragma once
// Assets are content shared by many components: sound clips, animation clips,
// textures, meshes. Each asset kind registers a loader under its kind name; scene
// fields that reference an asset name it by a path under content/ (or by an inline
// description the kind understands); a path that leads outside the content folder
// is refused. Loaded assets live as long as the engine.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include "platform/base/named_registry.h"

namespace hm {

class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

 private:
  std::string name_;
};

class AssetStore;

struct AssetKind {
  std::string name;  // e.g. "AudioClip"
  // Loads `source` (a path relative to the content folder, or an inline JSON text
  // starting with '{'). Returns null and sets `error` when it cannot; a kind may
  // instead return a placeholder and log a warning itself.
  std::function<std::unique_ptr<Asset>(AssetStore& store, const std::string& source, std::string& error)> load;
};

class AssetKindRegistry : public NamedRegistry<AssetKind> {
 public:
  static AssetKindRegistry& global();
};

#define HM_ASSET_KIND_JOIN2(a, b) a##b
#define HM_ASSET_KIND_JOIN(a, b) HM_ASSET_KIND_JOIN2(a, b)
// Registers an asset kind from a static initialiser: HM_ASSET_KIND({"AudioClip", loader});
#define HM_ASSET_KIND(...) \
  static const bool HM_ASSET_KIND_JOIN(hm_asset_kind_, __LINE__) = ::hm::AssetKindRegistry::global().add(__VA_ARGS__)

class Log;

class AssetStore {
 public:
  AssetStore(std::string contentDir, Log& log) : contentDir_(std::move(contentDir)), log_(log) {}
  // Cached by kind and source; null (with `error`) when the kind is unknown or fails.
  Asset* load(std::string_view kind, const std::string& source, std::string& error);
  template <class T>
  T* load(const std::string& source, std::string& error) {
    return static_cast<T*>(load(T::kAssetKind, source, error));
  }
  // Keeps an asset made in code (a generated texture, a clip built by a test).
  Asset* adopt(std::string_view kind, const std::string& source, std::unique_ptr<Asset> asset);

  // Every asset loaded or adopted so far, with its kind and source.
  void forEachLoaded(const std::function<void(std::string_view kind, std::string_view source, const Asset&)>& f) const;

  const std::string& contentDir() const { return contentDir_; }
  // The file of a content path ("sounds/door.json"), which must lie inside the
  // content folder: false with a one-line `error` for an absolute path, a ".." that
  // leaves the folder, a NUL byte, or a symbolic link leading out of it. Every
  // loader goes through here (or read()), so no content file can name another file
  // on the machine.
  bool resolve(std::string_view relative, std::string& path, std::string& error) const;
  // resolve(), then the whole file (a regular file, see readFile).
  bool read(std::string_view relative, std::string& text, std::string& error) const;
  bool exists(std::string_view relative) const;  // resolve(), and the file is there
  // From now on the content is these files (relative path -> bytes) and nothing on
  // disk: fuzzing and tools hand the loaders their bytes without opening any path.
  void serveFromMemory(std::map<std::string, std::string, std::less<>> files);
  Log& log() { return log_; }

 private:
  std::string contentDir_;
  Log& log_;
  std::map<std::string, std::unique_ptr<Asset>, std::less<>> cache_;  // "kind\nsource"
  const std::string* inMemory(std::string_view relative) const;
  std::optional<std::map<std::string, std::string, std::less<>>> memoryFiles_;
};

}  // namespace hm
