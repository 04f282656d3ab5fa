#include "platform/base/asset.h"

namespace hm {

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
  cache_.insert_or_assign(std::string(kind) + '\n' + source, std::move(asset));
  return raw;
}

void AssetStore::forEachLoaded(
    const std::function<void(std::string_view kind, std::string_view source, const Asset&)>& f) const {
  for (auto& [key, asset] : cache_) {
    std::string_view k = key;
    std::size_t cut = k.find('\n');
    f(k.substr(0, cut), k.substr(cut + 1), *asset);
  }
}

std::string AssetStore::resolve(const std::string& relative) const {
  if (!relative.empty() && relative.front() == '/') return relative;
  return contentDir_ + "/" + relative;
}

}  // namespace hm
