// Laying text out with the baked DejaVu atlas: the nine alignments, word wrapping,
// line breaks, and the block placeholder when the font cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include "platform/desktop/font_atlas.h"

namespace hm::desktop {
namespace {

// Starts inside out, so the first quad sets all four sides. With no quads it stays inside out, x1
// below x0.
struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Box bounds(const std::vector<GlyphQuad>& q) {
  Box b;
  for (const GlyphQuad& g : q) {
    b.x0 = std::min(b.x0, g.x0), b.y0 = std::min(b.y0, g.y0);
    b.x1 = std::max(b.x1, g.x1), b.y1 = std::max(b.y1, g.y1);
  }
  return b;
}

// Baked once, on the first call, and shared by the tests after it. The check stands outside the
// initialiser, so every test that uses the font fails when it is not there, not just the first.
const FontAtlas& dejaVu() {
  static FontAtlas font;
  static bool baked = [] {
    std::string error;
    return bakeFont(kDefaultFontPath, 48, font, error);
  }();
  EXPECT_TRUE(baked) << "the DejaVu font (fonts-dejavu-core) is needed";
  return font;
}

TEST(TextLayoutTest, EachAlignmentPlacesTheBlockOnItsSideOfTheRectangle) {
  const FontAtlas& font = dejaVu();
  const Rect r{100, 50, 400, 200};
  constexpr float kSize = 20, kSlack = 6;  // side bearings and line spacing
  for (int a = 0; a < 9; ++a) {
    std::vector<GlyphQuad> q;
    layoutText(font, "Hello", kSize, static_cast<TextAlignment>(a), r, q);
    ASSERT_EQ(q.size(), 5u) << a;
    const Box b = bounds(q);
    // The alignments count row by row from the upper left: 5 is column 2, row 1, the middle right.
    const int col = a % 3, row = a / 3;
    // How far the block's left edge, centre or right edge is from the rectangle's.
    const float dx[3] = {b.x0 - r.x, (b.x0 + b.x1) / 2 - (r.x + r.width / 2), b.x1 - (r.x + r.width)};
    // y grows upwards, so the upper row compares the block's top with y + height and the lower row
    // its bottom with y.
    const float dy[3] = {b.y1 - (r.y + r.height), (b.y0 + b.y1) / 2 - (r.y + r.height / 2), b.y0 - r.y};
    EXPECT_NEAR(dx[col], 0, kSlack) << "alignment " << a;
    EXPECT_NEAR(dy[row], 0, kSlack) << "alignment " << a;
    EXPECT_NEAR(b.y1 - b.y0, kSize * 0.73f, kSize * 0.2f) << "capital height at size " << kSize;
  }
}

TEST(TextLayoutTest, WordsWrapAtTheRightEdgeAndNewlinesBreakLines) {
  const FontAtlas& font = dejaVu();
  const Rect r{0, 0, 120, 300};
  std::vector<GlyphQuad> q;
  layoutText(font, "the door creaks open slowly", 20, TextAlignment::UpperLeft, r, q);
  std::set<int> lines;
  for (const GlyphQuad& g : q) {
    EXPECT_LE(g.x1, r.width + 1) << "glyph past the edge";
    lines.insert(static_cast<int>(std::lround(g.y0 / 5)));  // rows of glyph bottoms
  }
  EXPECT_GE(lines.size(), 3u);
  // 3 + 4 + 6 + 4 + 6 letters.
  EXPECT_EQ(q.size(), 23u) << "every letter drawn, spaces not";

  // The same vector is passed again, and the size of 6 shows that layoutText replaces what was in
  // it. Quad 3 is the t of "two".
  layoutText(font, "one\ntwo", 20, TextAlignment::UpperLeft, {0, 0, 1000, 100}, q);
  ASSERT_EQ(q.size(), 6u);
  EXPECT_LT(q[3].y1, q[0].y0) << "the second line is below the first";
  EXPECT_NEAR(q[3].x0, q[0].x0, 3) << "and starts at the left again";
}

TEST(TextLayoutTest, AMissingFontFailsWithItsNameAndTextBecomesBlocks) {
  FontAtlas none;
  std::string error;
  EXPECT_FALSE(bakeFont("/nowhere/desktop_missing.ttf", 48, none, error));
  EXPECT_NE(error.find("/nowhere/desktop_missing.ttf"), std::string::npos) << error;
  std::vector<GlyphQuad> q;
  // The last two bytes are one character in UTF-8, so a, b and that one give three blocks;
  // counting bytes would give four.
  layoutText(none, "a b\xC3\xA9", 20, TextAlignment::MiddleCenter, {0, 0, 200, 50}, q);
  ASSERT_EQ(q.size(), 3u) << "one block per visible character, UTF-8 decoded";
  for (const GlyphQuad& g : q) {
    // A negative u0 marks a quad that has no place in the atlas.
    EXPECT_LT(g.u0, 0) << "a block, not a glyph";
    EXPECT_GT(g.x1 - g.x0, 0);
  }
}

}  // namespace
}  // namespace hm::desktop
