#pragma once
// The preference store: integers under string keys. A missing key reads as the
// default. The file store writes the whole file atomically on every set
// (temporary file, flush, rename), and never overwrites a file it failed to read.
// Only a regular file is read or replaced.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace hm {

class Log;

class Preferences {
 public:
  virtual ~Preferences() = default;
  int getInt(std::string_view key, int defaultValue = 0) const;
  bool hasKey(std::string_view key) const;
  void setInt(std::string_view key, int value);
  void deleteKey(std::string_view key);
  void deleteAll();
  const std::map<std::string, int, std::less<>>& values() const { return values_; }

 protected:
  virtual void persist() {}
  std::map<std::string, int, std::less<>> values_;
};

// For tests and headless runs without a file.
class MemoryPreferences : public Preferences {};

class FilePreferences : public Preferences {
 public:
  // Opens (or starts) the store at `path`. A damaged or unreadable file is reported
  // once on `log`, moved aside to "<path>.damaged" (or a numbered name when that
  // exists) and the store starts from defaults. When the bad file cannot be moved
  // aside the store stays in memory only, so the file is never overwritten.
  FilePreferences(std::string path, Log& log);
  const std::string& path() const { return path_; }
  bool writable() const { return writable_; }

  // "$XDG_DATA_HOME/hollowmay/preferences.json", or under ~/.local/share.
  static std::string defaultPath();

 protected:
  void persist() override;

 private:
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;  // a store is a few hundred bytes
  std::string path_;
  Log& log_;
  bool writable_ = true;
  bool reportedWriteFailure_ = false;
};

}  // namespace hm
