/*
 * Loads assets through the loader registered for their kind and keeps them in one cache that owns
 * them, so callers get plain pointers. The loader receives the store itself and can fetch its
 * bytes with read(), which passes every path through resolve() before touching the disk or the
 * in-memory files. Once serveFromMemory() has been called, lookups go to that map and the disk is
 * no longer consulted.
 */
#include "platform/base/asset.h"

#include <algorithm>
#include <filesystem>
#include "platform/base/text.h"

namespace hm {

// Created on first use, so static initialisers in other source files can register kinds whatever
// order they run in.
AssetKindRegistry& AssetKindRegistry::global() {
  static AssetKindRegistry registry;
  return registry;
}

Asset* AssetStore::load(std::string_view kind, const std::string& source, std::string& error) {
  std::string key = std::string(kind) + '\n' + source;
  if (auto it = cache_.find(key); it != cache_.end()) return it->second.get();
  const AssetKind* k = AssetKindRegistry::global().find(kind);
  if (!k) {
    error = "unknown asset kind '" + std::string(kind) + "'";
    return nullptr;
  }
  std::unique_ptr<Asset> asset = k->load(*this, source, error);
  // A failure is not cached: the next call for the same source runs the loader again.
  if (!asset) {
    if (error.empty()) error = "cannot load " + std::string(kind) + " '" + source + "'";
    return nullptr;
  }
  if (asset->name().empty()) asset->setName(source);
  Asset* raw = asset.get();
  cache_.emplace(std::move(key), std::move(asset));
  return raw;
}

Asset* AssetStore::adopt(std::string_view kind, const std::string& source, std::unique_ptr<Asset> asset) {
  if (asset->name().empty()) asset->setName(source);
  Asset* raw = asset.get();
  // An asset already held under this kind and source is destroyed and replaced, so earlier
  // pointers to it must not be used afterwards.
  cache_.insert_or_assign(std::string(kind) + '\n' + source, std::move(asset));
  return raw;
}

void AssetStore::forEachLoaded(
    const std::function<void(std::string_view kind, std::string_view source, const Asset&)>& f) const {
  for (auto& [key, asset] : cache_) {
    std::string_view k = key;
    // Cuts at the first newline only, so an inline source that has newlines of its own comes back
    // whole; a kind name must not contain one.
    std::size_t cut = k.find('\n');
    f(k.substr(0, cut), k.substr(cut + 1), *asset);
  }
}

bool AssetStore::resolve(std::string_view relative, std::string& path, std::string& error) const {
  namespace fs = std::filesystem;
  const auto refuse = [&](const char* why) {
    // Shows at most 80 bytes and stops before a NUL, which keeps the message short and printable
    // as a C string.
    std::string shown(relative.substr(0, std::min<std::size_t>(relative.find('\0'), 80)));
    error = cat("asset path '", shown, "' ", why);
    return false;
  };
  if (relative.empty()) return refuse("is empty");
  if (relative.find('\0') != std::string_view::npos) return refuse("holds a NUL byte");
  // Normalising folds inner steps: "a/../b" becomes "b" and "a/../../b" becomes "../b". Any ".."
  // left in a relative path is then at the front, so testing the first part is enough.
  const fs::path rel = fs::path(relative).lexically_normal();
  if (rel.is_absolute() || relative.front() == '/') return refuse("is absolute; content paths are relative to the content folder");
  if (!rel.empty() && *rel.begin() == "..") return refuse("leads outside the content folder");

  const fs::path root = contentDir_.empty() ? fs::path(".") : fs::path(contentDir_);
  const fs::path full = root / rel;
  if (memoryFiles_) {  // no links in memory
    path = full.string();
    return true;
  }
  // Lexically inside; a symbolic link on the way may still lead out, so the real
  // path must lie under the real content folder too (for a missing file, as far as
  // it exists). Most paths have no link below the content folder: one lstat per
  // step finds that, and only a path with a link is followed to its real place.
  std::error_code ec;
  bool linked = false;
  fs::path walk = root;
  for (const fs::path& part : rel) {
    walk /= part;
    const fs::file_status st = fs::symlink_status(walk, ec);
    // Nothing exists beyond a missing step, so there is no further link to find.
    if (ec || st.type() == fs::file_type::not_found) break;
    if (st.type() == fs::file_type::symlink) {
      linked = true;
      break;
    }
  }
  ec.clear();
  if (!linked) {
    path = full.string();
    return true;
  }
  const fs::path realRoot = fs::weakly_canonical(root, ec);
  // The second call is skipped after an error, so the first error is the one reported.
  const fs::path realFull = ec ? fs::path() : fs::weakly_canonical(full, ec);
  if (ec) return refuse(("cannot be followed: " + ec.message()).c_str());
  // With a real root of /c, /c/a/b gives "a/b" and passes, while /x/b gives "../x/b" and is
  // refused.
  const fs::path inside = realFull.lexically_relative(realRoot);
  if (inside.empty() || *inside.begin() == "..") return refuse("leads outside the content folder through a link");
  path = full.string();
  return true;
}

// Call only while memoryFiles_ is set. The lookup uses the normalised path with forward slashes,
// so "a/./b" finds the key "a/b", and keys must be stored in that form.
const std::string* AssetStore::inMemory(std::string_view relative) const {
  auto it = memoryFiles_->find(std::filesystem::path(relative).lexically_normal().generic_string());
  return it == memoryFiles_->end() ? nullptr : &it->second;
}

bool AssetStore::read(std::string_view relative, std::string& text, std::string& error) const {
  std::string path;
  if (!resolve(relative, path, error)) return false;
  if (!memoryFiles_) return readFile(path, text, error);
  const std::string* file = inMemory(relative);
  if (!file) {
    error = cat("cannot open '", relative, "': no such content file");
    return false;
  }
  text = *file;
  return true;
}

bool AssetStore::exists(std::string_view relative) const {
  std::string path, error;
  if (!resolve(relative, path, error)) return false;
  if (memoryFiles_) return inMemory(relative) != nullptr;
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Even an empty map turns the disk off. Assets already cached stay as they are.
void AssetStore::serveFromMemory(std::map<std::string, std::string, std::less<>> files) {
  memoryFiles_ = std::move(files);
}

}  // namespace hm
