/*
 * Checks how values become text and how whole files are read and written. The number tests pin
 * exact output and then show that float text parses back to the same value. The file tests work in
 * a fresh folder and cover which paths are refused, what a failed read leaves in the caller's
 * string, and whether a write replaces the content in one step while other threads use the file.
 * Failures come back as false with a message, which the tests search for the path or the reason.
 */
#include "platform/base/text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <iterator>
#include <thread>
#include <vector>

namespace hm {
namespace {

// The text is the shortest that still identifies the float, so 0.1f gives "0.1" and not the digits
// of its nearest binary value. Small and large exponents keep a sign and at least two digits.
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
      // from_chars leaves its target alone on failure, so a text that does not parse stays 0 and
      // fails the comparison; no tested value is zero.
      float back = 0;
      std::from_chars(text.data(), text.data() + text.size(), back);
      EXPECT_EQ(back, x) << text;
    }
  }
}

TEST(TextTest, OtherValuesAndConcatenation) {
  EXPECT_EQ(str(0.1), "0.1");
  // Widening 0.1f keeps the float's rounding error, so the double form needs all these digits,
  // while the double 0.1 above does not.
  EXPECT_EQ(str(static_cast<double>(0.1f)), "0.10000000149011612");
  EXPECT_EQ(str(-42), "-42");
  EXPECT_EQ(str(true), "True");
  EXPECT_EQ(str(false), "False");
  // The parts are joined with no separator and formatted as str does it.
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
  // The length is given because the text holds a zero byte; without it the string would end after
  // "\r\n".
  const std::string bytes("line\r\n\0binary\xff\n", 15);
  const std::string path = (dir_ / "data.bin").string();
  std::ofstream(path, std::ios::binary) << bytes;
  // The old content must be replaced, not added to.
  std::string out = "stale", error;
  ASSERT_TRUE(readFile(path, out, error)) << error;
  EXPECT_EQ(out, bytes);
}

TEST_F(ReadFileTest, FailuresNameThePath) {
  for (const std::string& path : {(dir_ / "missing.txt").string(), dir_.string()}) {
    std::string out = "kept", error;
    EXPECT_FALSE(readFile(path, out, error)) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    // A failed read leaves the output as it was, so a caller can keep its earlier text.
    EXPECT_EQ(out, "kept");
  }
}

TEST_F(ReadFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
  // A FIFO would block for ever and a device never ends; both are refused at once.
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string out = "kept", error;
  // Runs on another thread so that a blocked open shows up as a timeout and not as a test that
  // hangs.
  auto reading = std::async(std::launch::async, [&] { return readFile(fifo, out, error); });
  const bool returned = reading.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  // Opening the write end gives a blocked reader its partner, and closing it ends the input.
  // O_NONBLOCK keeps this open from blocking in turn. Without this step the get() below could wait
  // for ever.
  if (!returned) ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));  // lets the blocked open go
  EXPECT_TRUE(returned) << "readFile blocked on a FIFO";
  EXPECT_FALSE(reading.get());
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

  for (const char* device : {"/dev/zero", "/dev/null"}) {
    // Cleared so that the message found below cannot be the one from an earlier failure.
    error.clear();
    EXPECT_FALSE(readFile(device, out, error)) << device;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }

  // A (sparse) file one byte over the limit, and one exactly at a smaller limit.
  const std::string big = (dir_ / "big.bin").string();
  std::ofstream(big).close();
  std::filesystem::resize_file(big, kMaxReadBytes + 1);
  error.clear();
  EXPECT_FALSE(readFile(big, out, error));
  EXPECT_NE(error.find("larger than 64 MiB"), std::string::npos) << error;
  // Compared inside EXPECT_TRUE so that a failure does not print a huge string.
  EXPECT_TRUE(out == "kept") << "a refused read leaves the text alone";
  std::filesystem::resize_file(big, 1 << 20);
  // The limit itself is allowed: a file of 1048576 bytes is refused at 1048575 and read at
  // 1048576.
  EXPECT_FALSE(readFile(big, out, error, (1 << 20) - 1));
  EXPECT_TRUE(readFile(big, out, error, 1 << 20)) << error;
  EXPECT_EQ(out.size(), std::size_t{1} << 20);
}

// Reads through a plain stream and not readFile, so the write tests do not depend on the function
// tested above. A file that cannot be opened gives an empty string.
std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lists temporary files directly inside the folder, which a finished write must not leave behind.
std::vector<std::string> leftovers(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".tmp") != std::string::npos) names.push_back(e.path().string());
  return names;
}

TEST_F(ReadFileTest, AtomicWritesReplaceOnlyRegularFiles) {
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = (dir_ / "folder").string();
  std::filesystem::create_directory(folder);
  // (Never a real device here: a broken build would replace it for the whole machine.)
  for (const std::string& path : {fifo, folder}) {
    std::string error;
    EXPECT_FALSE(writeFileAtomically(path, "text", error)) << path;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  // Through a symbolic link the file it names is replaced; the link stays a link.
  const std::string real = (dir_ / "real.json").string(), link = (dir_ / "link.json").string();
  std::ofstream(real) << "old";
  std::filesystem::create_symlink(real, link);
  std::string error;
  ASSERT_TRUE(writeFileAtomically(link, "new", error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(contentsOf(real), "new");
  EXPECT_TRUE(leftovers(dir_).empty());
}

TEST_F(ReadFileTest, WritersOfOneFileNeverLeaveItEmptyOrMixed) {
  // Two writers (two games on one preference file) and a reader: every read sees
  // one writer's whole text, and the file ends as the last complete write.
  const std::string path = (dir_ / "shared.json").string();
  // The texts differ in both letter and length, so a mixed, cut or empty read equals neither of
  // them.
  const std::string texts[2] = {std::string(3000, 'a') + "\n", std::string(5000, 'b') + "\n"};
  std::string error;
  // Written before the threads start; otherwise the reader could find no file, get an empty string
  // and count a bad read.
  ASSERT_TRUE(writeFileAtomically(path, texts[0], error)) << error;
  std::atomic<bool> done{false};
  std::atomic<int> failures{0}, badReads{0};
  auto writer = [&](const std::string& text) {
    for (int i = 0; i < 150; ++i) {
      // Each call has its own message string, since the writers run at the same time and must not
      // share one.
      std::string why;
      if (!writeFileAtomically(path, text, why)) ++failures;
    }
  };
  std::thread reader([&] {
    while (!done) {
      const std::string seen = contentsOf(path);
      if (seen != texts[0] && seen != texts[1]) ++badReads;
    }
  });
  std::thread a(writer, texts[0]), b(writer, texts[1]);
  a.join();
  b.join();
  // Set only after both writers have finished, so the reader keeps checking through every write.
  // It must come before reader.join(), or the reader would never stop.
  done = true;
  reader.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(badReads, 0);
  const std::string last = contentsOf(path);
  EXPECT_TRUE(last == texts[0] || last == texts[1]);
  EXPECT_TRUE(leftovers(dir_).empty());
}

}  // namespace
}  // namespace hm
