// Synthesised sounds kept on disk between runs: read back sample for sample, and a
// damaged or foreign cache file rendered again instead of trusted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include "platform/audio/synth.h"
#include "platform/audio/synth_cache.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

const std::string kSound = R"({"synth": "mix", "layers": [{"synth": "hinge", "seconds": 0.4, "seed": 7},
                                {"synth": "knock", "seconds": 0.2, "delay": 0.1}]})";
const std::string kOther = R"({"synth": "noise", "seconds": 0.3, "seed": 4})";

// A file that cannot be opened reads as an empty string, not as an error, so callers have to check
// what they get.
std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// The temporary stream closes at the end of the statement, so the bytes are on file before the
// next call reads them.
void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The cache's folder and its in-memory samples are shared by the whole process, so each test
// starts with both reset and puts the former folder back afterwards.
class SynthCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_ = synthcache::folder();
    // The process id keeps test runs going on at the same time out of each other's folder. The
    // folder is only named here; creating it is left to the cache.
    dir_ = fs::temp_directory_path() / ("hm_synth_cache_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    // The samples as rendered with no cache at all.
    synthcache::setFolder("");
    synthcache::forgetInMemory();
    expected_ = render(kSound);
    // Without this the reference rendering would still be in memory, and a test's first find would
    // return it instead of missing.
    synthcache::forgetInMemory();
    synthcache::setFolder(dir_.string());
  }
  void TearDown() override {
    synthcache::forgetInMemory();
    synthcache::setFolder(kept_);
    fs::remove_all(dir_);
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed
  // synthesis is reported and gives an empty vector, so the caller carries on.
  static std::vector<float> render(const std::string& text) {
    std::string error;
    auto clip = synthesize(text, error);
    EXPECT_NE(clip, nullptr) << error;
    return clip ? clip->samples() : std::vector<float>{};
  }
  // A later run: nothing in memory, only what the disk holds.
  static synthcache::Samples foundByNextRun(const std::string& text) {
    synthcache::forgetInMemory();
    return synthcache::find(text);
  }

  std::string kept_;
  fs::path dir_;
  std::vector<float> expected_;
};

TEST_F(SynthCacheTest, ALaterRunReadsTheSameSamplesBackFromDisk) {
  // Nothing is in memory or on disk yet, so the lookup misses; the render that follows is what
  // writes the file.
  EXPECT_EQ(synthcache::find(kSound), nullptr);
  EXPECT_EQ(render(kSound), expected_);
  const std::string file = synthcache::fileFor(kSound);
  ASSERT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(fs::path(file).parent_path(), dir_);
  EXPECT_NE(file, synthcache::fileFor(kOther));

  const synthcache::Samples back = foundByNextRun(kSound);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, expected_);  // bit for bit
  EXPECT_EQ(render(kSound), expected_);
  EXPECT_EQ(foundByNextRun(kOther), nullptr);
}

TEST_F(SynthCacheTest, ADamagedOrForeignFileIsRenderedAgainAndReplaced) {
  render(kOther);
  const std::string otherFile = bytesOf(synthcache::fileFor(kOther));
  render(kSound);
  const std::string file = synthcache::fileFor(kSound);
  const std::string good = bytesOf(file);
  // The cuts and the flipped byte below need a file well over 40 bytes long.
  ASSERT_GT(good.size(), 100u);

  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string flipped = good;
  // The length stays the same, so only a check of the contents can notice this.
  flipped[good.size() / 2] ^= 0x10;  // one bit of a sample
  std::string badMagic = good;
  badMagic[0] = 'X';
  std::string grown = good + "trailing";
  // The last case is an undamaged cache file, so being well formed is not enough: it must also
  // belong to the sound asked for.
  const Case cases[] = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() - 9)},
      {"only the header", good.substr(0, 40)},
      {"a flipped bit", flipped},
      {"another magic", badMagic},
      {"bytes after the end", grown},
      {"another sound's file under this name", otherFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(file, c.bytes);
    EXPECT_EQ(foundByNextRun(kSound), nullptr);
    // The render has to face the bad file itself, with nothing in memory to answer for it. Each
    // pass leaves the good bytes behind.
    synthcache::forgetInMemory();
    EXPECT_EQ(render(kSound), expected_);
    EXPECT_EQ(bytesOf(file), good);  // written again, whole
  }

  // Something that is not a file the cache wrote is neither read nor replaced.
  fs::remove(file);
  fs::create_directory(file);
  EXPECT_EQ(foundByNextRun(kSound), nullptr);
  EXPECT_EQ(render(kSound), expected_);
  EXPECT_TRUE(fs::is_directory(file));
  fs::remove(file);
  // The link leads to a valid cache file of another sound. Writing through it would overwrite that
  // file, which the last check would show.
  fs::create_symlink(synthcache::fileFor(kOther), file);
  EXPECT_EQ(foundByNextRun(kSound), nullptr);
  EXPECT_EQ(render(kSound), expected_);
  EXPECT_EQ(bytesOf(synthcache::fileFor(kOther)), otherFile);  // what the link names is left alone
}

TEST_F(SynthCacheTest, NothingIsWrittenWhenTheCacheIsOffOrCannotBeMade) {
  synthcache::setFolder("");
  EXPECT_EQ(synthcache::fileFor(kSound), "");
  EXPECT_EQ(render(kSound), expected_);
  EXPECT_FALSE(fs::exists(dir_));

  // A plain file where the parent folder should be makes it impossible to create "sounds" below
  // it. Rendering must still succeed, and the next lookup must find nothing saved.
  writeBytes(dir_.string(), "a file where the folder should be");
  synthcache::setFolder((dir_ / "sounds").string());
  synthcache::forgetInMemory();
  EXPECT_EQ(render(kSound), expected_);
  EXPECT_EQ(foundByNextRun(kSound), nullptr);
  fs::remove(dir_);
}

}  // namespace
}  // namespace hm
