#include "platform/base/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <random>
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

bool readFile(const std::string& path, std::string& out, std::string& error, std::size_t maxBytes) {
  // Opened without blocking and looked at before reading: a FIFO would wait for a
  // writer for ever and a device such as /dev/zero never ends, so only a regular
  // file of at most `maxBytes` is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open '" + path + "': " + std::strerror(errno);
    return false;
  }
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = "cannot read '" + path + "': " + std::strerror(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = "cannot read '" + path + "': it is a folder, not a file";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "cannot read '" + path + "': not a regular file";
    return false;
  }
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    error = cat("cannot read '", path, "': larger than ", static_cast<int>(maxBytes >> 20), " MiB");
    return false;
  }
  // Reads blocked no longer; a file still growing is cut at the limit.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::string data;
  data.reserve(static_cast<std::size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = "cannot read '" + path + "': " + std::strerror(errno);
      return false;
    }
    data.append(buf, static_cast<std::size_t>(n));
    if (data.size() > maxBytes) {
      error = cat("cannot read '", path, "': larger than ", static_cast<int>(maxBytes >> 20), " MiB");
      return false;
    }
  }
  out = std::move(data);
  return true;
}

namespace {

// A temporary name next to `path` that no other writer uses at the same time: two
// games sharing one preference file must not write into each other's half-done file.
std::string temporaryName(const std::string& path) {
  // The pid alone is not enough: containers sharing a folder may reuse pids.
  static const unsigned salt = std::random_device{}();
  static std::atomic<unsigned long long> counter{0};
  char tail[64];
  std::snprintf(tail, sizeof tail, ".tmp.%ld.%llu.%08x", static_cast<long>(::getpid()), counter.fetch_add(1), salt);
  return path + tail;
}

}  // namespace

bool replaceableFile(const std::string& path, std::string& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;
    error = "cannot look at '" + path + "': " + std::strerror(errno);
    return false;
  }
  if (S_ISREG(st.st_mode)) return true;
  error = "'" + path + "' is not a regular file";
  return false;
}

bool writeFileAtomically(const std::string& path, std::string_view text, std::string& error, bool durable) {
  namespace fs = std::filesystem;
  if (!replaceableFile(path, error)) return false;
  // Through a symbolic link the file it names is replaced, and the link stays.
  std::error_code linkError;
  if (fs::is_symlink(path, linkError)) {
    const fs::path real = fs::weakly_canonical(path, linkError);
    if (linkError) {
      error = "cannot follow '" + path + "': " + linkError.message();
      return false;
    }
    return writeFileAtomically(real.string(), text, error, durable);
  }
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    tmp = temporaryName(path);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = "cannot create '" + tmp + "': " + std::strerror(errno);
    return false;
  }
  bool ok = true;
  int err = 0;
  for (std::size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : ENOSPC;
      ok = false;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  if (ok && durable && ::fsync(fd) != 0) {
    err = errno;
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    err = errno;
    ok = false;
  }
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
  if (!durable) return true;
  // Make the rename itself durable.
  const fs::path parent = fs::path(path).parent_path();
  const int dirFd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace hm
