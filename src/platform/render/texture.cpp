/*
 * Loads textures from image files or JSON descriptions and gives access to their pixels.
 * loadTexture decides the form of the source, then decodeFile or generateTexture fills the
 * texture, and readSampling applies wrap and filter for both kinds of description. Problems travel
 * as LoadError up to loadTexture, the one place that turns them into a warning and a placeholder.
 * Changes made through setPixel and setPixels also reset the remembered alpha answer.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stb_image.h>
#include "platform/core/errors.h"
#include "platform/base/log.h"
#include "platform/scene/json_read.h"
#include "platform/render/texture_generate.h"
#include "platform/base/text.h"

namespace hm {

namespace {

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

bool endsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void decodeFile(const AssetStore& store, const std::string& path, Texture& out) {
  std::string bytes, error;
  if (!store.read(path, bytes, error)) throw LoadError(error);
  if (!decodeImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), out, error))
    throw LoadError(cat("cannot decode '", path, "': ", error));
}

void fromDescription(AssetStore& store, const nlohmann::json& d, Texture& out) {
  if (!d.is_object()) throw LoadError("a texture description is a JSON object");
  // The two are equal when both keys are present or both are absent, and either case is refused.
  if (d.contains("file") == d.contains("generate"))
    throw LoadError("a texture description has either \"file\" or \"generate\"");
  if (d.contains("file")) {
    jsonread::checkKeys(d, {"file", "wrap", "filter", "comment"});
    decodeFile(store, jsonread::string(d["file"], "\"file\""), out);
  } else {
    generateTexture(d, out);
  }
  // A bad wrap or filter throws even though the pixels are ready, so the whole texture then
  // becomes the placeholder.
  readSampling(d, out);
}

std::unique_ptr<Asset> loadTexture(AssetStore& store, const std::string& source, std::string&) {
  auto texture = std::make_unique<Texture>();
  try {
    // A leading brace means the source is itself the description. Otherwise the ending decides,
    // with case respected: "a.JSON" would go to the image decoder.
    if (!source.empty() && source.front() == '{') {
      fromDescription(store, jsonread::parse(source), *texture);
    } else if (endsWith(source, ".json")) {
      std::string text, error;
      if (!store.read(source, text, error)) throw LoadError(error);
      fromDescription(store, jsonread::parse(text), *texture);
    } else {
      decodeFile(store, source, *texture);
    }
  } catch (const LoadError& e) {
    store.log().warning(cat("texture '", source, "': ", e.what(), "; using a magenta placeholder"));
    return Texture::placeholder();
  }
  return texture;
}

HM_ASSET_KIND({Texture::kAssetKind, loadTexture});

}  // namespace

// PNG or JPG through stb_image; its rows come top first, ours bottom first.
bool decodeImage(const std::uint8_t* bytes, std::size_t size, Texture& out, std::string& error) {
  // stb_image takes the length as an int, so a larger size would not survive the cast below.
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error = "the image is too large";
    return false;
  }
  int w = 0, h = 0, channels = 0;
  // The last argument asks for four channels whatever the file holds, which is why a row is w * 4
  // bytes. The file's own count lands in channels and is not used.
  stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
  if (!data) {
    error = stbi_failure_reason();
    return false;
  }
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint8_t> rgba(row * static_cast<std::size_t>(h));
  // With h = 3, output row 0 copies decoded row 2, row 1 copies row 1 and row 2 copies row 0.
  for (int y = 0; y < h; ++y)
    std::copy_n(data + static_cast<std::size_t>(h - 1 - y) * row, row, rgba.data() + static_cast<std::size_t>(y) * row);
  stbi_image_free(data);
  out.setPixels(w, h, std::move(rgba));
  return true;
}

Texture::Texture(int width, int height, Color fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  const std::uint8_t c[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
  for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = c[i % 4];
}

Color Texture::pixel(int x, int y) const {
  // An empty texture has no edge to clamp to: the upper bound would be -1 and there is no pixel to
  // read.
  if (width_ == 0 || height_ == 0) return {0, 0, 0, 0};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::setPixel(int x, int y, Color c) {
  // Writes outside are dropped, unlike reads, which take the nearest edge pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
  alpha_ = -1;
}

bool Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  // On a mismatch the texture keeps its old size and pixels.
  if (width < 0 || height < 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return false;
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  alpha_ = -1;
  return true;
}

bool Texture::hasAlpha() const {
  if (alpha_ < 0) {
    alpha_ = 0;
    // Alpha is every fourth byte from index 3, and the scan ends at the first that is not 255. An
    // empty texture counts as opaque.
    for (std::size_t i = 3; i < pixels_.size() && alpha_ == 0; i += 4)
      if (pixels_[i] != 255) alpha_ = 1;
  }
  return alpha_ == 1;
}

std::unique_ptr<Texture> Texture::placeholder() {
  auto t = std::make_unique<Texture>(8, 8, Color{1, 0, 1, 1});
  t->placeholder_ = true;
  return t;
}

}  // namespace hm
