/*
 * Checks an integer key/value store in two forms, one held in memory and one backed by a JSON
 * file, and the choice of the default file path. The file tests share a fixture with a fresh
 * folder and a capturing log, so a test can compare values in memory, bytes on disk and warnings.
 * Tests prepare the path first and construct the store afterwards, because construction is when an
 * existing file is read, moved aside or refused. Opening a second store on the same path shows
 * what really reached the disk.
 */
#include "platform/base/preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/base/log.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

TEST(PreferencesTest, MemoryStore) {
  MemoryPreferences prefs;
  // Reading with a fallback must not create the key, so hasKey is asked straight after this read.
  EXPECT_EQ(prefs.getInt("SensSlideData", 150), 150);
  EXPECT_FALSE(prefs.hasKey("SensSlideData"));
  prefs.setInt("SensSlideData", 90);
  prefs.setInt("SensSlideData", 80);
  prefs.setInt("Level", 3);
  EXPECT_EQ(prefs.getInt("SensSlideData", 150), 80);
  EXPECT_TRUE(prefs.hasKey("Level"));
  prefs.deleteKey("Level");
  // Deleting a key that was never set is accepted and changes nothing.
  prefs.deleteKey("NeverSet");
  EXPECT_FALSE(prefs.hasKey("Level"));
  // With no second argument the fallback is 0.
  EXPECT_EQ(prefs.getInt("Level"), 0);
  prefs.deleteAll();
  EXPECT_TRUE(prefs.values().empty());
}

class FilePreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps test processes running side by side out of each other's
    // folders.
    dir_ = fs::temp_directory_path() /
           ("hm_prefs_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed before TearDown may have left a folder under the same name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Expected warnings stay out of the test output but are still captured for the assertions.
    log_.setSink(Log::Sink::None);
    log_.setCapture(true);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string at(const std::string& name) const { return (dir_ / name).string(); }
  static void write(const std::string& path, const std::string& bytes) {
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before a
    // store opens it.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  int warnings() const {
    int n = 0;
    // rfind with position 0 matches only at the start of a line: "warning: x" adds 1, "note:
    // warning: x" adds 0.
    for (const auto& l : log_.lines()) n += l.rfind("warning: ", 0) == 0;
    return n;
  }

  fs::path dir_;
  Log log_;
};

// The inner block ends the first store before the second opens, so the second can only know what
// was saved. The deleted key must be missing there too, which shows that deletions are written as
// well as sets.
TEST_F(FilePreferencesTest, ValuesSurviveAReopen) {
  const std::string path = at("nested/deeper/preferences.json");  // directories made on first write
  {
    FilePreferences prefs(path, log_);
    EXPECT_TRUE(prefs.values().empty());
    EXPECT_FALSE(fs::exists(path));  // opening alone writes nothing
    prefs.setInt("SensSlideData", 150);
    prefs.setInt("Negative", -7);
    prefs.setInt("Gone", 1);
    prefs.deleteKey("Gone");
  }
  FilePreferences again(path, log_);
  EXPECT_EQ(again.values(), (std::map<std::string, int, std::less<>>{{"SensSlideData", 150}, {"Negative", -7}}));
  EXPECT_EQ(again.getInt("Missing", 12), 12);
  again.deleteAll();
  EXPECT_TRUE(FilePreferences(path, log_).values().empty());
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(FilePreferencesTest, ReadsAHandWrittenFile) {
  const std::string path = at("preferences.json");
  // A stored 0 must win over the fallback 5, and the smallest int is still in range.
  write(path, "{\n  \"SensSlideData\": 150,\n  \"Quality\": 0, \"Min\": -2147483648\n}\n");
  FilePreferences prefs(path, log_);
  EXPECT_EQ(prefs.getInt("SensSlideData"), 150);
  EXPECT_EQ(prefs.getInt("Quality", 5), 0);
  // Written as a subtraction because 2147483648 alone does not fit an int, so negating it would
  // not give an int constant.
  EXPECT_EQ(prefs.getInt("Min"), -2147483647 - 1);
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(FilePreferencesTest, DamagedFileIsKeptAsideAndDefaultsUsed) {
  // The last entry is 2 to the power 32. Cut down to 32 bits it would become 0 and look like a
  // valid setting, so the range has to be checked before narrowing.
  const char* damaged[] = {
      "{\"SensSlideData\": 150",      // cut short
      "",                             // empty
      "[150]",                        // not an object
      "{\"SensSlideData\": 1.5}",     // not whole
      "{\"SensSlideData\": \"150\"}", // a string
      "{\"A\": 1, \"B\": true}",      // one bad value spoils the file
      "{\"Big\": 4294967296}",        // does not fit an int
  };
  for (const std::string bytes : damaged) {
    SCOPED_TRACE(bytes);
    const std::string path = at("preferences.json");
    // Without this the next round's file would get a numbered name, and the checks below would
    // read the previous round's bytes.
    fs::remove(path + ".damaged");
    write(path, bytes);
    log_.clearCaptured();

    FilePreferences prefs(path, log_);
    EXPECT_TRUE(prefs.values().empty());
    EXPECT_TRUE(prefs.writable());
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_TRUE(log_.containsSubstring("'" + path + "'"));
    EXPECT_TRUE(log_.containsSubstring("moved aside to '" + path + ".damaged'"));
    EXPECT_EQ(read(path + ".damaged"), bytes);

    prefs.setInt("SensSlideData", 90);
    // A new store reads the 90 back, so the path was free again for a normal save once the damaged
    // file had moved.
    EXPECT_EQ(FilePreferences(path, log_).getInt("SensSlideData"), 90);
    EXPECT_EQ(read(path + ".damaged"), bytes);
    // Neither the save nor the second open may add a line to the one from the first open.
    EXPECT_EQ(log_.lines().size(), 1u);
  }
}

// Constructing the store is enough to move the file, which frees the path for the next round's
// write. Names run ".damaged", ".damaged.1", ".damaged.2", so an earlier copy is never replaced.
// No value is set, hence no new file at the end.
TEST_F(FilePreferencesTest, LaterDamagedFilesGetNumberedNames) {
  const std::string path = at("preferences.json");
  const char* versions[] = {"first{", "second{", "third{"};
  for (const char* bytes : versions) {
    write(path, bytes);
    FilePreferences prefs(path, log_);
  }
  EXPECT_EQ(read(path + ".damaged"), "first{");
  EXPECT_EQ(read(path + ".damaged.1"), "second{");
  EXPECT_EQ(read(path + ".damaged.2"), "third{");
  EXPECT_EQ(warnings(), 3);
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(FilePreferencesTest, WhatIsNotARegularFileIsNeitherReadMovedNorReplaced) {
  // A folder, a FIFO (reading it would block for ever) or the root folder where the
  // store should be: defaults in memory, one warning, the thing untouched. (No real
  // device here: a broken build would move it aside for the whole machine.)
  const std::string folder = at("folder.json");
  fs::create_directories(folder);
  write(folder + "/keep.txt", "keep");
  const std::string fifo = at("fifo.json");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {folder, fifo, std::string("/")}) {
    SCOPED_TRACE(path);
    log_.clearCaptured();
    FilePreferences prefs(path, log_);
    EXPECT_FALSE(prefs.writable());
    // The value is held in memory only; the checks after the loop confirm that the folder and the
    // FIFO stayed as they were.
    prefs.setInt("SensSlideData", 90);
    EXPECT_EQ(prefs.getInt("SensSlideData"), 90);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_TRUE(log_.containsSubstring("'" + path + "' is not a regular file")) << log_.lines()[0];
  }
  EXPECT_EQ(read(folder + "/keep.txt"), "keep");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_FALSE(fs::exists(folder + ".damaged"));
  EXPECT_FALSE(fs::exists(fifo + ".damaged"));
}

TEST_F(FilePreferencesTest, AnOversizedFileIsMovedAsideUnread) {
  const std::string path = at("preferences.json");
  write(path, "{}");
  // 64 << 20 is 67108864 bytes, 64 times the limit named in the warning.
  fs::resize_file(path, std::size_t{64} << 20);  // sparse: no real data to read
  FilePreferences prefs(path, log_);
  EXPECT_TRUE(prefs.values().empty());
  ASSERT_EQ(warnings(), 1);
  EXPECT_TRUE(log_.containsSubstring("larger than 1 MiB")) << log_.lines()[0];
  EXPECT_TRUE(fs::exists(path + ".damaged"));
}

TEST_F(FilePreferencesTest, TwoStoresOnOneFileNeverLeaveItEmpty) {
  // Two games writing the same file: each write is whole, the last one wins.
  const std::string path = at("preferences.json");
  // Both stores open before the file exists, so each knows only its own key. Saves write a store's
  // whole map without merging, which is why the end result is A = 99 or B = 99 but never both.
  FilePreferences one(path, log_), two(path, log_);
  std::thread a([&] {
    for (int i = 0; i < 100; ++i) one.setInt("A", i);
  });
  std::thread b([&] {
    for (int i = 0; i < 100; ++i) two.setInt("B", i);
  });
  a.join();
  b.join();
  // Read only after both joins, when no write can still be under way.
  const std::map<std::string, int, std::less<>> last = FilePreferences(path, log_).values();
  EXPECT_TRUE(last == (std::map<std::string, int, std::less<>>{{"A", 99}}) ||
              last == (std::map<std::string, int, std::less<>>{{"B", 99}}));
  EXPECT_EQ(warnings(), 0);
  for (const auto& e : fs::directory_iterator(dir_)) EXPECT_EQ(e.path().string(), path) << "left behind";
}

TEST_F(FilePreferencesTest, FileThatCannotBeMovedIsNeverOverwritten) {
  // A name so long that adding ".damaged" exceeds the file system's limit: the
  // rename fails even for a privileged user.
  const std::string path = at(std::string(250, 'p'));
  write(path, "{broken");
  FilePreferences prefs(path, log_);
  EXPECT_FALSE(prefs.writable());
  ASSERT_EQ(warnings(), 1);
  EXPECT_TRUE(log_.containsSubstring(path));

  prefs.setInt("SensSlideData", 90);
  // Clearing is a change like any other: it empties the map in memory but must not touch the file
  // that could not be kept aside.
  prefs.deleteAll();
  prefs.setInt("Quality", 2);
  EXPECT_EQ(prefs.getInt("Quality"), 2);  // still usable in memory
  EXPECT_EQ(read(path), "{broken");
  for (const auto& e : fs::directory_iterator(dir_)) EXPECT_EQ(e.path().string(), path) << "left behind";
  EXPECT_EQ(warnings(), 1);
}

TEST_F(FilePreferencesTest, WriteFailureWarnsOnceAndKeepsValues) {
  // A regular file stands where the parent folder should be, so the folder cannot be made and both
  // saves fail. The two failures together give one warning.
  write(at("blocker"), "not a directory");
  const std::string path = at("blocker/preferences.json");
  FilePreferences prefs(path, log_);
  prefs.setInt("SensSlideData", 90);
  prefs.setInt("Quality", 1);
  EXPECT_EQ(prefs.getInt("SensSlideData"), 90);
  EXPECT_EQ(prefs.getInt("Quality"), 1);
  EXPECT_EQ(warnings(), 1);
  EXPECT_EQ(read(at("blocker")), "not a directory");
}

// Sets or unsets an environment variable for one scope and puts the former state back at the end.
// A null value unsets the variable, while "" leaves it set but empty. The name is kept as a
// pointer, so it must outlive the object; string literals do.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty means the variable was not set before, which differs from being set to "".
  std::optional<std::string> old_;
};

// A non-empty XDG_DATA_HOME wins, an empty one counts as unset, and with HOME missing too the path
// falls back to the current folder.
TEST(PreferencesPathTest, DefaultPath) {
  const struct {
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/data/xdg", "/home/me", "/data/xdg/hollowmay/preferences.json"},
      {"", "/home/me", "/home/me/.local/share/hollowmay/preferences.json"},
      {nullptr, "/home/me", "/home/me/.local/share/hollowmay/preferences.json"},
      {nullptr, nullptr, "./hollowmay-preferences.json"},
  };
  for (const auto& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(FilePreferences::defaultPath(), c.expected);
  }
}

}  // namespace
}  // namespace hm
