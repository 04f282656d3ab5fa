#pragma once
// Small text helpers used by log lines and the loaders.
#include <cstddef>
#include <string>
#include <string_view>

namespace hm {

// Shortest text that reads back as the same float: 1 -> "1", 0.1f -> "0.1", -2.5 -> "-2.5".
std::string str(float v);
std::string str(double v);
std::string str(int v);
inline std::string str(unsigned long v) { return std::to_string(v); }  // sizes and counts
inline std::string str(std::string_view v) { return std::string(v); }
inline std::string str(const char* v) { return std::string(v); }
inline std::string str(const std::string& v) { return v; }
std::string str(bool v);  // "True" / "False", as the game's log lines print them

// Concatenates the text of every argument: cat("health ", 10) -> "health 10".
template <class... A>
std::string cat(const A&... parts) {
  std::string out;
  ((out += str(parts)), ...);
  return out;
}

// The largest file readFile takes by default, far above any content file.
inline constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

// Reads a whole regular file of at most `maxBytes`; false (and `error` set) when it
// cannot be read, is a folder, FIFO or device, or is larger. Never blocks on a FIFO.
bool readFile(const std::string& path, std::string& out, std::string& error, std::size_t maxBytes = kMaxReadBytes);

// True when `path` is missing or a regular file (or a link to one), not a folder,
// FIFO or device, so that writeFileAtomically may put a file there; else false
// with `error`.
bool replaceableFile(const std::string& path, std::string& error);

// Writes a whole file so that a crash leaves the old file or the new one, never half
// of one: a temporary file of its own next to it (unique to this process and call,
// so that two writers never share one), flushed to disk, then renamed over it. What
// is at `path` is only replaced when it is a regular file; through a symbolic link
// the file it names is replaced. False (and `error` set, the temporary file
// removed) when that fails. `durable` false skips flushing to disk, for files a
// reader checks anyway (a cache): after a power cut such a file may be damaged.
bool writeFileAtomically(const std::string& path, std::string_view text, std::string& error, bool durable = true);

}  // namespace hm
