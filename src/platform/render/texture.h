#pragma once
// Textures: RGBA8 pixels kept in memory for the renderer to upload.
//
// Row 0 is the bottom row (texture coordinate v = 0), the order GL uploads them in.
// A texture is loaded by path (PNG or JPG, or a .json description) or from an inline
// description:
//   {"generate": "checker", "width": 64, "height": 64, "colors": ["#202020", "#404040"], "cells": 8}
//   {"generate": "solid" | "checker" | "noise" | "gradient" | "vignette", ...}
//   {"file": "textures/wall.png", "wrap": "clamp", "filter": "point"}
// Generator keys: width, height (1..4096, default 64), wrap (repeat|clamp), filter
// (bilinear|point), and
//   solid:    color
//   checker:  colors [a, b], cells (squares across, default 8)
//   noise:    colors [a, b], seed, cellSize (pixels per noise cell, default 1),
//             smooth (blend between cells, default false)
//   gradient: colors [from, to], direction (vertical: bottom to top | horizontal:
//             left to right | radial: centre to edge)
//   vignette: color (at the edges), inner and outer radius (0 centre, 1 edge
//             midpoints; default 0.4 and 1), noise (0..1, blotches in the alpha), seed
// A file that is missing or cannot be read gives a magenta placeholder and one
// warning naming it.
#include <cstdint>
#include <string>
#include <vector>
#include "platform/base/asset.h"
#include "platform/base/math.h"

namespace hm {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Bilinear, Point };

class Texture : public Asset {
 public:
  static constexpr const char* kAssetKind = "Texture";

  Texture() = default;
  Texture(int width, int height, Color fill = {1, 1, 1, 1});

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // RGBA8, width*height*4

  Color pixel(int x, int y) const;  // clamped to the edges
  void setPixel(int x, int y, Color c);
  // Takes over `rgba` (width*height*4 bytes); false when the size does not match.
  bool setPixels(int width, int height, std::vector<std::uint8_t> rgba);
  bool hasAlpha() const;  // any pixel not fully opaque (remembered until pixels change)

  TextureWrap wrap = TextureWrap::Repeat;
  TextureFilter filter = TextureFilter::Bilinear;
  bool isPlaceholder() const { return placeholder_; }

  // 8x8 magenta, the stand-in for a texture that could not be loaded.
  static std::unique_ptr<Texture> placeholder();

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
  bool placeholder_ = false;
  mutable int alpha_ = -1;  // hasAlpha() once worked out: 0 or 1
};

// Decodes PNG or JPG bytes into `out` (rows bottom first); false with the decoder's
// reason in `error`.
bool decodeImage(const std::uint8_t* bytes, std::size_t size, Texture& out, std::string& error);

}  // namespace hm
