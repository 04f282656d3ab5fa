#pragma once
// Small text helpers used by log lines and the loaders.
#include <string>
#include <string_view>

namespace hm {

// Shortest text that reads back as the same float: 1 -> "1", 0.1f -> "0.1", -2.5 -> "-2.5".
std::string str(float v);
std::string str(double v);
std::string str(int v);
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

// Reads a whole file; false (and `error` set) when it cannot be read.
bool readFile(const std::string& path, std::string& out, std::string& error);

// Writes a whole file so that a crash leaves the old file or the new one, never half
// of one: a temporary file next to it, flushed to disk, then renamed over it. False
// (and `error` set, the temporary file removed) when that fails.
bool writeFileAtomically(const std::string& path, std::string_view text, std::string& error);

}  // namespace hm
