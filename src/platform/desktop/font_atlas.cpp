/*
 * Turns a TrueType file into one coverage bitmap with a table of glyph boxes, then places UTF-8
 * text as quads that point into it. bakeFont fills the FontAtlas; layoutText only reads it, first
 * splitting the text into lines by measured advance, then walking those lines again to emit quads.
 * Both passes take their advances from Metrics, so measured widths and pen movement agree. An
 * atlas whose width is 0 switches layoutText to solid blocks of estimated size.
 */
#include "platform/desktop/font_atlas.h"

#include <stb_truetype.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace hm::desktop {

// The table starts at kFirst, so codepoint 65 is entry 33. Outside the range the caller has to
// pick a substitute.
const GlyphInfo* FontAtlas::glyph(std::uint32_t cp) const {
  if (cp < static_cast<std::uint32_t>(kFirst) || cp > static_cast<std::uint32_t>(kLast)) return nullptr;
  return &glyphs[cp - kFirst];
}

// The early failures leave `out` untouched. A failed bake has already replaced its size and
// coverage, so width goes back to 0, which is what valid() tests.
bool bakeFont(const std::string& path, float pixelSize, FontAtlas& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open font " + path;
    return false;
  }
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    error = "not a TrueType font: " + path;
    return false;
  }
  constexpr int kCount = FontAtlas::kLast - FontAtlas::kFirst + 1;
  std::vector<stbtt_bakedchar> baked(kCount);
  out.width = 1024;
  out.height = 512;
  out.bakedSize = pixelSize;
  out.coverage.assign(static_cast<std::size_t>(out.width * out.height), 0);
  if (stbtt_BakeFontBitmap(ttf.data(), 0, pixelSize, out.coverage.data(), out.width, out.height, FontAtlas::kFirst,
                           kCount, baked.data()) <= 0) {
    error = "glyphs of " + path + " do not fit the atlas";
    out.width = 0;
    return false;
  }
  for (int i = 0; i < kCount; ++i) {
    const stbtt_bakedchar& b = baked[static_cast<std::size_t>(i)];
    out.glyphs[i] = {static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
                     static_cast<float>(b.y1), b.xoff, b.yoff, b.xadvance};
  }
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  // The metrics come in unscaled font units, and s makes ascent minus descent equal pixelSize:
  // 1900 and -500 at 48 pixels give s = 0.02, an ascent of 38 and a descent of -10.
  const float s = stbtt_ScaleForPixelHeight(&info, pixelSize);
  out.ascent = static_cast<float>(asc) * s;
  out.descent = static_cast<float>(desc) * s;
  out.lineGap = static_cast<float>(gap) * s;
  return true;
}

namespace {

// Next codepoint of UTF-8 text; malformed bytes come out as '?'.
std::uint32_t nextCodepoint(std::string_view t, std::size_t& i) {
  const auto c = static_cast<unsigned char>(t[i++]);
  if (c < 0x80) return c;
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return '?';
  // The lead byte keeps 5, 4 or 3 payload bits for 1, 2 or 3 extra bytes. C3 A9 gives 3, then 3 <<
  // 6 | 0x29 = 0xE9.
  std::uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks a sequence is not consumed, so it is read next as the start of its own
    // character.
    if (i >= t.size() || (static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(t[i++]) & 0x3F);
  }
  return cp;
}

struct Metrics {
  const FontAtlas& font;
  float scale;  // layout units per baked pixel
  float advance(std::uint32_t cp) const {
    // Here bakedSize cancels out of the scale: at fontSize 20 a space is 6 units wide and anything
    // else 12.
    if (!font.valid()) return cp == ' ' ? 0.3f * font.bakedSize * scale : 0.6f * font.bakedSize * scale;
    const GlyphInfo* g = font.glyph(cp);
    if (!g) g = font.glyph('?');
    return g->advance * scale;
  }
};

struct Line {
  std::size_t begin, end;  // byte range
  float width;
};

}  // namespace

void layoutText(const FontAtlas& font, std::string_view text, float fontSize, TextAlignment alignment,
                const Rect& rect, std::vector<GlyphQuad>& out) {
  out.clear();
  if (text.empty() || fontSize <= 0) return;
  const Metrics m{font, fontSize / font.bakedSize};
  const float ascent = font.valid() ? font.ascent * m.scale : fontSize * 0.76f;
  const float descent = font.valid() ? font.descent * m.scale : -fontSize * 0.24f;
  const float lineHeight = font.valid() ? (font.ascent - font.descent + font.lineGap) * m.scale : fontSize * 1.17f;

  // Break into lines: at "\n", and before a word that would pass the right edge.
  Line lines[64];
  int lineCount = 0;
  std::size_t i = 0, lineStart = 0, lastSpace = std::string_view::npos;
  float width = 0, widthAtSpace = 0;
  // `next` lies past the space or newline that ended the line, so that character is in neither
  // line. Lines after the 64th are not stored and so not drawn.
  auto push = [&](std::size_t end, float w, std::size_t next) {
    if (lineCount < 64) lines[lineCount++] = {lineStart, end, w};
    lineStart = next;
    lastSpace = std::string_view::npos;
    width = 0;
  };
  while (i < text.size()) {
    const std::size_t at = i;
    const std::uint32_t cp = nextCodepoint(text, i);
    if (cp == '\n') {
      push(at, width, i);
      continue;
    }
    const float a = m.advance(cp);
    if (cp == ' ') {
      lastSpace = at;
      widthAtSpace = width;
    } else if (width + a > rect.width && lastSpace != std::string_view::npos) {
      // With advances of 10 and a width of 35, "ab cd" reaches 40 at 'c': "ab" is closed at width
      // 20 and reading resumes at 'c'. push() clears lastSpace, so a word wider than the rectangle
      // runs over the edge instead of being retried forever.
      const std::size_t next = lastSpace + 1;
      push(lastSpace, widthAtSpace, next);
      i = next;  // lay the word out again on the new line
      continue;
    }
    width += a;
  }
  push(text.size(), width, text.size());

  // The enum value is read as a 3 by 3 grid: 5 gives column 2, row 1, which is right and middle.
  const int col = static_cast<int>(alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(alignment) / 3;  // upper, middle, lower
  const float blockHeight = static_cast<float>(lineCount - 1) * lineHeight + ascent - descent;
  float top = rect.y + rect.height;
  if (row == 1) top = rect.y + (rect.height + blockHeight) * 0.5f;
  if (row == 2) top = rect.y + blockHeight;
  for (int l = 0; l < lineCount; ++l) {
    const Line& ln = lines[l];
    float pen = rect.x;
    if (col == 1) pen = rect.x + (rect.width - ln.width) * 0.5f;
    if (col == 2) pen = rect.x + rect.width - ln.width;
    const float baseline = top - ascent - static_cast<float>(l) * lineHeight;
    std::size_t k = ln.begin;
    while (k < ln.end) {
      const std::uint32_t cp = nextCodepoint(text, k);
      const float a = m.advance(cp);
      if (cp != ' ') {
        if (!font.valid()) {
          out.push_back({pen + a * 0.1f, baseline, pen + a * 0.9f, baseline + ascent * 0.9f, -1, -1, -1, -1});
        } else {
          const GlyphInfo* g = font.glyph(cp);
          if (!g) g = font.glyph('?');
          if (g->x1 > g->x0) {
            const float x0 = pen + g->xoff * m.scale;
            // yoff runs downward from the baseline, so a glyph top above it has a negative yoff
            // and is raised here. The atlas is y down, hence the quad's bottom edge takes g->y1
            // and its top g->y0.
            const float y1 = baseline - g->yoff * m.scale;
            const float fw = static_cast<float>(font.width), fh = static_cast<float>(font.height);
            out.push_back({x0, y1 - (g->y1 - g->y0) * m.scale, x0 + (g->x1 - g->x0) * m.scale, y1, g->x0 / fw,
                           g->y1 / fh, g->x1 / fw, g->y0 / fh});
          }
        }
      }
      pen += a;
    }
  }
}

}  // namespace hm::desktop
