#include "platform/base/text.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace hm {

namespace {

template <class T>
std::string shortest(T v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return "?";
  return std::string(buf, end);
}

}  // namespace

std::string str(float v) { return shortest(v); }
std::string str(double v) { return shortest(v); }
std::string str(int v) { return shortest(v); }
std::string str(bool v) { return v ? "True" : "False"; }

bool readFile(const std::string& path, std::string& out, std::string& error) {
  // stdio rather than streams: fopen reports errno, and reading a directory fails
  // in fread (EISDIR) instead of silently giving an empty text.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = "cannot open '" + path + "': " + std::strerror(errno);
    return false;
  }
  std::string data;
  char buf[16384];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  const int err = errno;
  std::fclose(f);
  if (failed) {
    error = "cannot read '" + path + "': " + std::strerror(err);
    return false;
  }
  out = std::move(data);
  return true;
}

bool writeFileAtomically(const std::string& path, std::string_view text, std::string& error) {
  namespace fs = std::filesystem;
  const std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    error = "cannot create '" + tmp + "': " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(::fileno(f)) == 0 && ok;
  const int err = errno;
  ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (!ok) {
    error = "cannot write '" + tmp + "': " + std::strerror(err);
    fs::remove(tmp, ec);
    return false;
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    error = "cannot replace '" + path + "': " + ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  // Make the rename itself durable.
  const fs::path parent = fs::path(path).parent_path();
  const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return true;
}

}  // namespace hm
