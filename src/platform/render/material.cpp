/*
 * Turns a material's JSON, inline or read through the store, into starting values for renderers.
 * The loader picks the source, parses it and hands it to a strict key-by-key reader. Problems
 * travel as LoadError to a single catch, which logs them and builds the fallback.
 */
#include "platform/render/material.h"

#include <nlohmann/json.hpp>
#include "platform/core/errors.h"
#include "platform/base/log.h"
#include "platform/scene/json_read.h"
#include "platform/render/texture.h"
#include "platform/base/text.h"

namespace hm {

namespace {

void read(AssetStore& store, const nlohmann::json& d, MaterialValues& out) {
  if (!d.is_object()) throw LoadError("a material is a JSON object");
  for (auto& [key, v] : d.items()) {
    if (key == "color") {
      out.color = jsonread::color(v, "\"color\"");
    } else if (key == "mainTexture") {
      if (!v.is_string() && !v.is_object()) throw LoadError("\"mainTexture\": expected a path or a description");
      std::string error;
      // An object is dumped back to text because the store takes one source string for both forms.
      out.mainTexture = store.load<Texture>(v.is_string() ? v.get<std::string>() : v.dump(), error);
    } else if (key == "textureOffset") {
      out.textureOffset = jsonread::vec2(v, "\"textureOffset\"");
    } else if (key == "textureScale") {
      out.textureScale = jsonread::vec2(v, "\"textureScale\"");
    } else if (key != "comment") {
      throw LoadError("unknown key \"" + key + "\"");
    }
  }
}

std::unique_ptr<Asset> loadMaterial(AssetStore& store, const std::string& source, std::string&) {
  auto m = std::make_unique<Material>();
  try {
    std::string text = source, error;
    // Emptiness is tested first because front() needs at least one character.
    if (source.empty() || source.front() != '{')
      if (!store.read(source, text, error)) throw LoadError(error);
    read(store, jsonread::parse(text), m->values);
  } catch (const LoadError& e) {
    store.log().warning(cat("material '", source, "': ", e.what(), "; drawing it magenta"));
    // The reader may have stored some values before it threw, such as a texture ahead of an
    // unknown key, so they are cleared before the colour is set.
    m->values = MaterialValues{};
    m->values.color = {1, 0, 1, 1};
  }
  return m;
}

HM_ASSET_KIND({Material::kAssetKind, loadMaterial});

}  // namespace

}  // namespace hm
