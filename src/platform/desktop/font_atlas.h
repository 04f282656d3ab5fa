#pragma once
// A TrueType font baked once into a one-channel glyph atlas (codepoints 32..255), and
// text laid out with it into glyph quads. CPU only; the UI renderer uploads the atlas.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "platform/render/rect.h"
#include "platform/ui/graphic.h"

namespace hm::desktop {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct GlyphInfo {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // atlas pixels, y down
  float xoff = 0, yoff = 0, advance = 0;  // at the baked size
};

struct FontAtlas {
  static constexpr int kFirst = 32, kLast = 255;
  float bakedSize = 48;  // pixels
  float ascent = 0, descent = 0, lineGap = 0;  // at the baked size; descent negative
  int width = 0, height = 0;
  std::vector<std::uint8_t> coverage;  // width * height, row 0 at the top
  GlyphInfo glyphs[kLast - kFirst + 1];

  bool valid() const { return width > 0; }
  const GlyphInfo* glyph(std::uint32_t codepoint) const;
};

// Reads and bakes a .ttf file; false with a one-line `error` when it cannot.
bool bakeFont(const std::string& path, float pixelSize, FontAtlas& out, std::string& error);

// One glyph on screen: the quad (in the units of the layout rectangle, y up) and its
// place in the atlas (0..1, v down). A quad with u0 < 0 stands for a glyph drawn as a
// solid block (no font to draw with).
struct GlyphQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

// Lays `text` (UTF-8) out inside `rect` at `fontSize` units: words wrap at the
// rectangle's width, "\n" breaks lines, and the block is aligned as asked. Without a
// valid atlas every visible character becomes a solid block of about a glyph's size.
void layoutText(const FontAtlas& font, std::string_view text, float fontSize, TextAlignment alignment,
                const Rect& rect, std::vector<GlyphQuad>& out);

}  // namespace hm::desktop
