#include "platform/base/text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace hm {
namespace {

TEST(TextTest, FloatsPrintShortest) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {1.0f, "1"},        {0.1f, "0.1"},       {149.7f, "149.7"}, {-2.5f, "-2.5"},
      {0.0f, "0"},        {100.0f, "100"},     {1e-7f, "1e-07"},  {16777216.0f, "16777216"},
      {0.3f, "0.3"},      {3.4028235e38f, "3.4028235e+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(str(c.value), c.text) << c.text;
}

TEST(TextTest, FloatTextReadsBackExactly) {
  // Walk bit patterns across the whole finite range; each text must parse to the same float.
  for (std::uint32_t bits = 0x00000001; bits < 0x7f800000; bits += 0x000f4243) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    for (float x : {v, -v}) {
      const std::string text = str(x);
      float back = 0;
      std::from_chars(text.data(), text.data() + text.size(), back);
      EXPECT_EQ(back, x) << text;
    }
  }
}

TEST(TextTest, OtherValuesAndConcatenation) {
  EXPECT_EQ(str(0.1), "0.1");
  EXPECT_EQ(str(static_cast<double>(0.1f)), "0.10000000149011612");
  EXPECT_EQ(str(-42), "-42");
  EXPECT_EQ(str(true), "True");
  EXPECT_EQ(str(false), "False");
  EXPECT_EQ(cat("health ", 10, " speed ", 1.5f, " dead ", false, std::string(" !")),
            "health 10 speed 1.5 dead False !");
}

class ReadFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("hm_text_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ReadFileTest, ReadsBytesUnchanged) {
  const std::string bytes("line\r\n\0binary\xff\n", 15);
  const std::string path = (dir_ / "data.bin").string();
  std::ofstream(path, std::ios::binary) << bytes;
  std::string out = "stale", error;
  ASSERT_TRUE(readFile(path, out, error)) << error;
  EXPECT_EQ(out, bytes);
}

TEST_F(ReadFileTest, FailuresNameThePath) {
  for (const std::string& path : {(dir_ / "missing.txt").string(), dir_.string()}) {
    std::string out = "kept", error;
    EXPECT_FALSE(readFile(path, out, error)) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(out, "kept");
  }
}

}  // namespace
}  // namespace hm
