/*
 * Makes texture pixels from a JSON description. generateTexture picks the branch for the kind,
 * which checks the allowed keys, reads its options and hands fill a function from pixel position
 * to colour. Invalid input throws LoadError, and the output texture receives its pixels only at
 * the very end, so a failure leaves it as it was. readSampling stands apart because descriptions
 * that name an image file use it too.
 */
#include "platform/render/texture_generate.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include "platform/core/errors.h"
#include "platform/base/random.h"
#include "platform/scene/json_read.h"

namespace hm {

namespace {

using Json = nlohmann::json;
// Also the limit for cells and cellSize. At the full size a texture takes 4096 * 4096 * 4 bytes,
// 64 MiB.
constexpr int kMaxSize = 4096;

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float smoothstep(float lo, float hi, float v) {
  // With no span between the limits this becomes a hard step, which also avoids dividing by zero.
  if (hi <= lo) return v < lo ? 0.0f : 1.0f;
  const float t = clamp01((v - lo) / (hi - lo));
  return t * t * (3 - 2 * t);
}

void checkKeys(const Json& d, std::initializer_list<std::string_view> own) {
  // The list here holds the keys shared by all kinds; anything else must be among the kind's own,
  // so "cells" on a solid is an error.
  for (const std::string& key : jsonread::unknownKeys(d, {"generate", "width", "height", "wrap", "filter", "comment"}))
    if (std::find(own.begin(), own.end(), key) == own.end()) throw LoadError("unknown key \"" + key + "\"");
}

void twoColors(const Json& d, Color& a, Color& b) {
  // Without the key the caller's colours stand.
  if (!d.contains("colors")) return;
  const Json& c = d["colors"];
  if (!c.is_array() || c.size() != 2) throw LoadError("\"colors\": expected a list of two colours");
  a = jsonread::color(c[0], "\"colors\"");
  b = jsonread::color(c[1], "\"colors\"");
}

// Random values on a lattice of cells, read blocky or blended between cells.
class ValueNoise {
 public:
  ValueNoise(int width, int height, int cell, std::uint64_t seed) : cell_(std::max(cell, 1)) {
    // One extra column covers a partly filled last cell and one the neighbour that smooth reads.
    // With width 70 and cell 8 there are 10 columns, and pixel 69 blends columns 8 and 9.
    cols_ = width / cell_ + 2;
    rows_ = height / cell_ + 2;
    Random r(seed);
    values_.resize(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_));
    // Values are drawn row by row, so another column count puts different draws in the rows above
    // the first, even with the same seed.
    for (float& v : values_) v = r.value();
  }
  float blocky(int x, int y) const { return at(x / cell_, y / cell_); }
  float smooth(int x, int y) const {
    // Values sit at cell centres, hence the half-cell shift. With cell 8, pixel 0 gives 0.5 / 8 -
    // 0.5 = -0.4375, so x0 is -1; floor is needed because a plain cast would give 0.
    const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(cell_) - 0.5f;
    const float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(cell_) - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = smoothstep(0, 1, fx - static_cast<float>(x0)), ty = smoothstep(0, 1, fy - static_cast<float>(y0));
    const float top = lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    const float bottom = lerp(at(x0, y0), at(x0 + 1, y0), tx);
    return lerp(bottom, top, ty);
  }

 private:
  float at(int cx, int cy) const {
    // Cells beyond the lattice repeat the border value, which smooth relies on for the outer half
    // cell.
    cx = std::clamp(cx, 0, cols_ - 1);
    cy = std::clamp(cy, 0, rows_ - 1);
    return values_[static_cast<std::size_t>(cy) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(cx)];
  }
  int cell_, cols_ = 0, rows_ = 0;
  std::vector<float> values_;
};

std::uint64_t seedOf(const Json& d) {
  // Leaving out the seed is the same as writing 1, not a request for a random one.
  return d.contains("seed") ? static_cast<std::uint64_t>(jsonread::integer(d["seed"], "\"seed\"", 0, 2147483647)) : 1u;
}

// Distance from the centre: 0 there, 1 at the midpoints of the edges.
float radius(int x, int y, int w, int h) {
  // Each axis is scaled by its own size, so circles become ellipses on a texture that is not
  // square. Corners lie beyond 1, near 1.41.
  const float u = ((static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f) * 2;
  const float v = ((static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f) * 2;
  return std::sqrt(u * u + v * v);
}

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// Every pixel from f(x, y), row after row (a template: the call is inlined per
// kind, which matters for the large textures a level loads).
template <class F>
std::vector<std::uint8_t> fill(int w, int h, F&& f) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  std::uint8_t* p = out.data();
  // x runs fastest and y = 0 comes first, the bottom-up order that Texture keeps.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, p += 4) {
      const Color c = f(x, y);
      p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(c.a);
    }
  return out;
}

}  // namespace

void readSampling(const Json& d, Texture& out) {
  // A missing key leaves the texture's current setting alone.
  if (d.contains("wrap")) {
    const std::string w = jsonread::string(d["wrap"], "\"wrap\"");
    if (w == "repeat") out.wrap = TextureWrap::Repeat;
    else if (w == "clamp") out.wrap = TextureWrap::Clamp;
    else throw LoadError("\"wrap\": expected repeat or clamp, got \"" + w + "\"");
  }
  if (d.contains("filter")) {
    const std::string f = jsonread::string(d["filter"], "\"filter\"");
    if (f == "bilinear") out.filter = TextureFilter::Bilinear;
    else if (f == "point") out.filter = TextureFilter::Point;
    else throw LoadError("\"filter\": expected bilinear or point, got \"" + f + "\"");
  }
}

void generateTexture(const Json& d, Texture& out) {
  // The caller must have checked that "generate" is present, because indexing a const JSON object
  // with a missing key is undefined.
  const std::string kind = jsonread::string(d["generate"], "\"generate\"");
  const int w = d.contains("width") ? jsonread::integer(d["width"], "\"width\"", 1, kMaxSize) : 64;
  const int h = d.contains("height") ? jsonread::integer(d["height"], "\"height\"", 1, kMaxSize) : 64;
  std::vector<std::uint8_t> pixels;
  // Black to white, for the kinds that take two colours and are given none.
  Color a{0, 0, 0, 1}, b{1, 1, 1, 1};

  if (kind == "solid") {
    checkKeys(d, {"color"});
    const Color c = d.contains("color") ? jsonread::color(d["color"], "\"color\"") : Color{};
    pixels = fill(w, h, [&](int, int) { return c; });
  } else if (kind == "checker") {
    checkKeys(d, {"colors", "cells"});
    twoColors(d, a, b);
    const int cells = d.contains("cells") ? jsonread::integer(d["cells"], "\"cells\"", 1, kMaxSize) : 8;
    // Multiplying before dividing spreads cells evenly even when they do not divide the width.
    // With w = h = 64 and 8 cells, pixel (20, 9) is in column 160 / 64 = 2 and row 72 / 64 = 1;
    // the sum 3 is odd, so it gets b.
    pixels = fill(w, h, [&](int x, int y) { return ((x * cells / w + y * cells / w) % 2 == 0) ? a : b; });
  } else if (kind == "noise") {
    checkKeys(d, {"colors", "seed", "cellSize", "smooth"});
    twoColors(d, a, b);
    const int cell = d.contains("cellSize") ? jsonread::integer(d["cellSize"], "\"cellSize\"", 1, kMaxSize) : 1;
    const bool smooth = d.contains("smooth") && jsonread::boolean(d["smooth"], "\"smooth\"");
    ValueNoise noise(w, h, cell, seedOf(d));
    pixels = fill(w, h, [&](int x, int y) { return mix(a, b, smooth ? noise.smooth(x, y) : noise.blocky(x, y)); });
  } else if (kind == "gradient") {
    checkKeys(d, {"colors", "direction"});
    twoColors(d, a, b);
    const std::string dir = d.contains("direction") ? jsonread::string(d["direction"], "\"direction\"") : "vertical";
    // Checked here because the pixel function treats any other word as vertical.
    if (dir != "vertical" && dir != "horizontal" && dir != "radial")
      throw LoadError("\"direction\": expected vertical, horizontal or radial, got \"" + dir + "\"");
    const bool radial = dir == "radial", horizontal = dir == "horizontal";
    pixels = fill(w, h, [&](int x, int y) {
      // Dividing by the size minus one makes the first and last pixels exactly a and b; a single
      // column or row would divide by zero, so it takes a. The radial form is clamped, so the
      // corners stay at b.
      float s = radial ? clamp01(radius(x, y, w, h))
                : horizontal ? (w > 1 ? static_cast<float>(x) / static_cast<float>(w - 1) : 0.0f)
                             : (h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f);
      return mix(a, b, s);
    });
  } else if (kind == "vignette") {
    checkKeys(d, {"color", "inner", "outer", "noise", "seed"});
    const Color c = d.contains("color") ? jsonread::color(d["color"], "\"color\"") : Color{0, 0, 0, 1};
    const float inner = d.contains("inner") ? jsonread::number(d["inner"], "\"inner\"") : 0.4f;
    const float outer = d.contains("outer") ? jsonread::number(d["outer"], "\"outer\"") : 1.0f;
    const float amount = d.contains("noise") ? clamp01(jsonread::number(d["noise"], "\"noise\"")) : 0.0f;
    // Blotches are an eighth of the longer side, at least one pixel: 32 pixels for a 256 by 128
    // texture.
    ValueNoise noise(w, h, std::max(std::max(w, h) / 8, 1), seedOf(d));
    pixels = fill(w, h, [&](int x, int y) {
      // With the default limits, radius 0.7 is halfway and gives 0.5. A noise amount of 0.5 where
      // the lattice reads 0.6 multiplies that by 0.7, leaving 0.35.
      float alpha = smoothstep(inner, outer, radius(x, y, w, h));
      if (amount > 0) alpha *= 1 - amount * noise.smooth(x, y);
      return Color{c.r, c.g, c.b, c.a * alpha};
    });
  } else {
    throw LoadError("\"generate\": expected solid, checker, noise, gradient or vignette, got \"" + kind + "\"");
  }
  // fill made exactly w * h * 4 bytes, so the size check in setPixels holds and its result is not
  // needed.
  out.setPixels(w, h, std::move(pixels));
}

}  // namespace hm
