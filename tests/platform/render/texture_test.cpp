// Textures: image files (row order, alpha), generated textures, and the magenta
// placeholder with one warning for files that cannot be read.
#include <gtest/gtest.h>

#include "platform/render/texture.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// The default tolerance is one step of an 8-bit channel, so a value that lands on the neighbouring
// byte still passes.
void expectColor(Color c, Color want, float eps = 1.0f / 255) {
  EXPECT_NEAR(c.r, want.r, eps);
  EXPECT_NEAR(c.g, want.g, eps);
  EXPECT_NEAR(c.b, want.b, eps);
  EXPECT_NEAR(c.a, want.a, eps);
}

struct TextureFixture : ::testing::Test {
  TestWorld w;
  // Uses EXPECT, not ASSERT, because gtest's ASSERT macros cannot be used in a function that
  // returns a value. The loader's error text is shown if the result is null.
  Texture* load(const std::string& source) {
    std::string error;
    Texture* t = w.engine().assets().load<Texture>(source, error);
    EXPECT_NE(t, nullptr) << error;
    return t;
  }
};

TEST_F(TextureFixture, PngRowsComeBottomFirst) {
  Texture* t = load("textures/corners.png");
  ASSERT_EQ(t->width(), 2);
  ASSERT_EQ(t->height(), 2);
  EXPECT_FALSE(t->isPlaceholder());
  // Row 0 is the bottom of the picture, so y = 1 reads the file's top row.
  expectColor(t->pixel(0, 0), {0, 0, 1, 1});  // the file's bottom-left
  expectColor(t->pixel(1, 0), {1, 1, 1, 128 / 255.0f});
  expectColor(t->pixel(0, 1), {1, 0, 0, 1});
  EXPECT_TRUE(t->hasAlpha());
  EXPECT_TRUE(w.logLines().empty());
}

TEST_F(TextureFixture, UnreadableFilesGiveAPlaceholderAndOneWarningEach) {
  const struct {
    const char* source;
    const char* reason;
  } cases[] = {
      {"textures/missing.png", "No such file"},
      {"textures/broken.png", "cannot decode"},
      {R"({"generate": "stripes"})", "\"generate\": expected solid"},
      {R"({"generate": "solid", "colour": [1, 0, 0]})", "unknown key \"colour\""},
      {R"({"generate": "solid", "width": 0})", "\"width\": expected a whole number 1..4096"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.source);
    // Emptied for each case, so the count of one below belongs to this source alone.
    w.log().clearCaptured();
    Texture* t = load(c.source);
    ASSERT_TRUE(t->isPlaceholder());
    expectColor(t->pixel(3, 3), {1, 0, 1, 1});
    EXPECT_EQ(load(c.source), t);  // kept: the second use says nothing
    // Counted after both loads, which is what proves the second added no line. ASSERT also guards
    // the [0] below.
    ASSERT_EQ(w.logLines().size(), 1u);
    const std::string& line = w.logLines()[0];
    // rfind with position 0 can only match at the start of the line, so this is a prefix test.
    EXPECT_EQ(line.rfind(std::string("warning: texture '") + c.source + "'", 0), 0u) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
  }
}

TEST_F(TextureFixture, GeneratorsDrawWhatTheyDescribe) {
  // One square across, at (8, 0), the colour flips to white; one more square up, at (8, 8), it
  // flips back to black.
  Texture* checker = load("textures/wall.json");  // 16 px, 2 cells: 8 px squares
  EXPECT_EQ(checker->wrap, TextureWrap::Clamp);
  expectColor(checker->pixel(0, 0), {0, 0, 0, 1});
  expectColor(checker->pixel(8, 0), {1, 1, 1, 1});
  expectColor(checker->pixel(8, 8), {0, 0, 0, 1});

  Texture* gradient = load(R"({"generate": "gradient", "height": 5, "colors": ["#000000", "#ff0000"]})");
  expectColor(gradient->pixel(0, 0), {0, 0, 0, 1});
  expectColor(gradient->pixel(0, 4), {1, 0, 0, 1});
  // Row 2 of rows 0 to 4 is 2/4 = 0.5 of the way from black to red. A byte cannot hold 0.5
  // exactly, hence the wider tolerance.
  expectColor(gradient->pixel(0, 2), {0.5f, 0, 0, 1}, 0.01f);

  Texture* blood = load(R"({"generate": "vignette", "width": 32, "height": 32, "color": [0.6, 0, 0, 1]})");
  EXPECT_EQ(blood->pixel(16, 16).a, 0);        // clear in the middle
  EXPECT_GT(blood->pixel(0, 0).a, 0.99f);      // solid in the corners
  EXPECT_NEAR(blood->pixel(0, 0).r, 0.6f, 0.01f);
}

TEST_F(TextureFixture, NoiseIsSeededAndSpansItsColours) {
  auto noise = [&](int seed) {
    return load(R"({"generate": "noise", "width": 32, "height": 32, "seed": )" + std::to_string(seed) + "}");
  };
  Texture* a = noise(7);
  // Each starts at the opposite end of the range, so the scan over all 1024 pixels can only pull
  // them outwards.
  float lo = 1, hi = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      lo = std::min(lo, a->pixel(x, y).r);
      hi = std::max(hi, a->pixel(x, y).r);
    }
  EXPECT_LT(lo, 0.1f);
  EXPECT_GT(hi, 0.9f);
  // A different seed is a different picture; the same description is the same asset.
  EXPECT_NE(a->pixels(), noise(8)->pixels());
  // A second world has its own assets, so equal pixels here come from generating the noise again,
  // not from getting the kept texture back.
  TestWorld other;
  std::string error;
  EXPECT_EQ(other.engine().assets().load<Texture>(
                R"({"generate": "noise", "width": 32, "height": 32, "seed": 7})", error)->pixels(),
            a->pixels());
}

}  // namespace
}  // namespace hm
