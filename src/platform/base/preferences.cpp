/*
 * Keeps integer settings in an in-memory map and, for the file-backed store, mirrors that map to
 * one JSON object on disk. Lookups use memory alone: the file is read once, in the constructor,
 * and each set or delete changes the map first and then calls the virtual persist(), which
 * rewrites the whole file. The constructor also settles whether saving is allowed. Once writable_
 * is false, changes last only as long as the object.
 */
#include "platform/base/preferences.h"

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/core/errors.h"
#include "platform/scene/json_read.h"

namespace hm {

namespace fs = std::filesystem;

int Preferences::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool Preferences::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Persists even when the value is unchanged, so with the file store each call costs a full
// rewrite.
void Preferences::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), value);
  else
    it->second = value;
  persist();
}

void Preferences::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  persist();
}

void Preferences::deleteAll() {
  values_.clear();
  persist();
}

namespace {

// Reads the store's text into `out`; the reason it is unusable otherwise.
std::optional<std::string> parseStore(const std::string& text,
                                      std::map<std::string, int, std::less<>>& out) {
  jsonread::Json doc;
  try {
    doc = jsonread::parse(text);
  } catch (const LoadError& e) {
    return cat("not valid JSON: ", e.what());
  }
  if (!doc.is_object()) return std::string("not a JSON object");
  for (const auto& [key, value] : doc.items()) {
    try {
      // The bounds are those of int, the type the map holds. One unusable value rejects the whole
      // store, and `out` may by then hold the entries before it.
      out[key] = jsonread::integer(value, {}, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    } catch (const LoadError&) {
      return "value of '" + key + "' is not a whole number";
    }
  }
  return std::nullopt;
}

std::string errorText(const std::error_code& ec) { return ec.message(); }

}  // namespace

FilePreferences::FilePreferences(std::string path, Log& log) : path_(std::move(path)), log_(log) {
  std::error_code ec;
  // Looks at the path without following a link, so a dangling link does not pass for a first run.
  // It goes on to fail in readFile, and the link itself is then moved aside.
  const fs::file_status status = fs::symlink_status(path_, ec);
  if (status.type() == fs::file_type::not_found) return;  // first run: nothing stored yet

  // A folder, FIFO or device at the path is nothing this store wrote: it is neither
  // read (a FIFO would block, a device never ends), moved aside nor replaced.
  if (const fs::file_status target = fs::status(path_, ec);
      !ec && target.type() != fs::file_type::regular && target.type() != fs::file_type::not_found) {
    writable_ = false;
    log_.warning("preferences path '" + path_ + "' is not a regular file; starting with defaults and not saving changes");
    return;
  }

  std::string text, readError;
  std::optional<std::string> reason;
  if (!readFile(path_, text, readError, kMaxBytes)) {
    reason = readError;
  } else {
    // Parsed into a local map first, so a file that turns bad halfway leaves values_ empty instead
    // of partly loaded.
    std::map<std::string, int, std::less<>> loaded;
    reason = parseStore(text, loaded);
    if (!reason) {
      values_ = std::move(loaded);
      return;
    }
  }

  // Keep the bad file for inspection under the first free "<path>.damaged[.N]" name.
  std::string aside = path_ + ".damaged";
  // With "<path>.damaged" and "<path>.damaged.1" both taken, the second pass picks
  // "<path>.damaged.2" and the third finds it free.
  for (int n = 1; n < 10000; ++n) {
    std::error_code existsError;
    const auto asideStatus = fs::symlink_status(aside, existsError);
    if (asideStatus.type() == fs::file_type::not_found || existsError) break;
    aside = path_ + ".damaged." + std::to_string(n);
  }
  std::error_code renameError;
  fs::rename(path_, aside, renameError);
  if (renameError) {
    writable_ = false;
    log_.warning("preferences file '" + path_ + "' is damaged (" + *reason +
                 "); could not move it aside to '" + aside + "' (" + errorText(renameError) +
                 "); starting with defaults and not saving changes");
    return;
  }
  // The path is now free and writable_ is still true, so the next change creates a fresh file
  // there.
  log_.warning("preferences file '" + path_ + "' is damaged (" + *reason + "); moved aside to '" +
               aside + "'; starting with defaults");
}

// A variable that is set but empty counts as unset. With neither available, the file goes in the
// working directory.
std::string FilePreferences::defaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return (fs::path(xdg) / "hollowmay" / "preferences.json").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local" / "share" / "hollowmay" / "preferences.json").string();
  return "./hollowmay-preferences.json";
}

void FilePreferences::persist() {
  if (!writable_) return;

  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  const std::string text = doc.dump(2) + "\n";

  // A complete file replaces the old one (see writeFileAtomically), so a crash
  // leaves either the old or the new store, never half of one.
  std::string failure;
  const fs::path target(path_);
  std::error_code ec;
  // A bare file name has no parent to create; ec then stays clear and the write goes ahead.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  if (ec) {
    failure = "cannot create '" + target.parent_path().string() + "': " + ec.message();
  } else if (writeFileAtomically(path_, text, failure)) {
    return;
  }
  // Callers get no error from a failed save. Later changes try again, but only the first failure
  // is logged, since the flag is never reset.
  if (!reportedWriteFailure_) {
    reportedWriteFailure_ = true;
    log_.warning("could not save preferences (" + failure + "); keeping changes in memory");
  }
}

}  // namespace hm
