#include "platform/audio/synth_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <unordered_map>
#include "platform/base/text.h"
#include "synth_fingerprint.h"

namespace hm::synthcache {

namespace {

namespace fs = std::filesystem;

// Limits: what memory keeps (far above every shipped sound at once), the largest
// sound a cache file may hold, and the folder's size before the oldest files go.
constexpr std::size_t kMaxMemorySamples = std::size_t{32} << 20;  // 128 MB of floats
constexpr std::size_t kMaxFileSamples = std::size_t{16} << 20;
constexpr std::uintmax_t kMaxFolderBytes = std::uintmax_t{256} << 20;
constexpr char kMagic[8] = {'h', 'm', 's', 'y', 'n', 't', 'h', '1'};
constexpr const char* kSuffix = ".snd";

#ifdef __OPTIMIZE__
constexpr const char* kOptimised = "optimised";
#else
constexpr const char* kOptimised = "plain";
#endif

// The synthesiser's build: its sources and what compiled them (another compiler or
// optimisation may round a sample differently).
const std::string& buildKey() {
  static const std::string key = std::string(build::synthSources) + " " + __VERSION__ + " " + kOptimised;
  return key;
}

// A 64-bit hash of bytes, eight at a time (a cache file's megabytes are checked on
// every read, so it has to be quick).
std::uint64_t hashBytes(const void* data, std::size_t n, std::uint64_t h) {
  const auto* p = static_cast<const unsigned char*>(data);
  const auto step = [&h](std::uint64_t w) {
    h ^= w * 0x9E3779B97F4A7C15ull;
    h = ((h << 31) | (h >> 33)) * 0xBF58476D1CE4E5B9ull;
  };
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    step(w);
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, p + i, n - i);
  step(tail ^ (static_cast<std::uint64_t>(n) << 56));
  h ^= h >> 29;
  h *= 0x94D049BB133111EBull;
  return h ^ (h >> 32);
}

std::uint64_t checksum(const std::string& key, const float* samples, std::size_t count) {
  return hashBytes(samples, count * sizeof(float), hashBytes(key.data(), key.size(), count));
}

std::string defaultFolder() {
#ifdef __EMSCRIPTEN__
  return {};
#else
  if (const char* own = std::getenv("HM_SOUND_CACHE"); own && *own)
    return std::string(own) == "off" ? std::string() : std::string(own);
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return (fs::path(xdg) / "hollowmay" / "sounds").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".cache" / "hollowmay" / "sounds").string();
  return {};
#endif
}

struct State {
  std::mutex mutex;
  std::unordered_map<std::string, Samples> byText;
  std::size_t total = 0;
  bool folderSet = false;
  std::string folder;
};

State& state() {
  static State s;
  return s;
}

std::string keyOf(const std::string& description) { return buildKey() + "\n" + description; }

bool readAll(int fd, void* into, std::size_t n) {
  auto* p = static_cast<char*>(into);
  while (n > 0) {
    const ssize_t got = ::read(fd, p, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

// The samples in a cache file, or null when it is missing, not a regular file, or
// not exactly what keep() writes for this key.
Samples readFileFor(const std::string& path, const std::string& key) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  char magic[8];
  std::uint64_t keyBytes = 0, count = 0, sum = 0;
  if (!readAll(fd, magic, 8) || std::memcmp(magic, kMagic, 8) != 0) return nullptr;
  if (!readAll(fd, &keyBytes, 8) || keyBytes != key.size()) return nullptr;
  std::string stored(key.size(), '\0');
  if (!readAll(fd, stored.data(), stored.size()) || stored != key) return nullptr;
  if (!readAll(fd, &count, 8) || count > kMaxFileSamples) return nullptr;
  const std::uint64_t expected = 8 + 8 + keyBytes + 8 + count * sizeof(float) + 8;
  if (static_cast<std::uint64_t>(st.st_size) != expected) return nullptr;
  auto samples = std::make_shared<std::vector<float>>(static_cast<std::size_t>(count));
  if (!readAll(fd, samples->data(), samples->size() * sizeof(float)) || !readAll(fd, &sum, 8)) return nullptr;
  if (sum != checksum(key, samples->data(), samples->size())) return nullptr;
  return samples;
}

// Removes the least recently used cache files while the folder holds more than its
// limit, and temporary files a stopped writer left behind.
void trim(const std::string& folder) {
  struct File {
    fs::path path;
    fs::file_time_type time;
    std::uintmax_t size;
  };
  std::vector<File> files;
  std::uintmax_t total = 0;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    const std::string name = p.filename().string();
    std::error_code fe;
    if (!it->is_regular_file(fe) || fe) continue;
    const auto time = it->last_write_time(fe);
    if (fe) continue;
    if (name.find(std::string(kSuffix) + ".tmp.") != std::string::npos) {
      if (now - time > std::chrono::hours(1)) fs::remove(p, fe);
      continue;
    }
    if (p.extension() != kSuffix) continue;
    const std::uintmax_t size = it->file_size(fe);
    if (fe) continue;
    files.push_back({p, time, size});
    total += size;
  }
  if (total <= kMaxFolderBytes) return;
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.time < b.time; });
  for (const File& f : files) {
    if (total <= kMaxFolderBytes / 4 * 3) break;
    std::error_code fe;
    if (fs::remove(f.path, fe)) total -= f.size;
  }
}

void writeFileFor(const std::string& folder, const std::string& path, const std::string& key,
                  const std::vector<float>& samples) {
  if (samples.size() > kMaxFileSamples) return;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return;
  // Only a file of its own is replaced: not a folder, nor a link to somewhere else.
  if (const fs::file_status st = fs::symlink_status(path, ec);
      !ec && st.type() != fs::file_type::not_found && st.type() != fs::file_type::regular)
    return;
  const std::uint64_t keyBytes = key.size(), count = samples.size();
  const std::uint64_t sum = checksum(key, samples.data(), samples.size());
  std::string bytes;
  bytes.reserve(8 + 8 + key.size() + 8 + samples.size() * sizeof(float) + 8);
  bytes.append(kMagic, 8);
  bytes.append(reinterpret_cast<const char*>(&keyBytes), 8);
  bytes += key;
  bytes.append(reinterpret_cast<const char*>(&count), 8);
  bytes.append(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float));
  bytes.append(reinterpret_cast<const char*>(&sum), 8);
  // Not flushed: a file damaged by a power cut fails its check and is rendered again.
  std::string error;
  if (!writeFileAtomically(path, bytes, error, false)) return;  // a cache that cannot be written is only slower
  trim(folder);
}

}  // namespace

std::string folder() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.folderSet) {
    s.folder = defaultFolder();
    s.folderSet = true;
  }
  return s.folder;
}

void setFolder(std::string folder) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.folder = std::move(folder);
  s.folderSet = true;
}

std::string fileFor(const std::string& description) {
  const std::string dir = folder();
  if (dir.empty()) return {};
  const std::string key = keyOf(description);
  char name[32];
  std::snprintf(name, sizeof name, "%016llx%s",
                static_cast<unsigned long long>(hashBytes(key.data(), key.size(), 0x6A09E667F3BCC908ull)), kSuffix);
  return (fs::path(dir) / name).string();
}

Samples find(const std::string& description) {
  State& s = state();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (auto it = s.byText.find(description); it != s.byText.end()) return it->second;
  }
  const std::string path = fileFor(description);
  if (path.empty()) return nullptr;
  Samples samples = readFileFor(path, keyOf(description));
  if (!samples) return nullptr;
  std::error_code ec;
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);  // recently used: trimmed last
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.total + samples->size() <= kMaxMemorySamples && s.byText.emplace(description, samples).second)
    s.total += samples->size();
  return samples;
}

void keep(const std::string& description, const Samples& samples) {
  if (!samples) return;
  State& s = state();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.total + samples->size() <= kMaxMemorySamples && s.byText.emplace(description, samples).second)
      s.total += samples->size();
  }
  if (const std::string path = fileFor(description); !path.empty())
    writeFileFor(fs::path(path).parent_path().string(), path, keyOf(description), *samples);
}

void forgetInMemory() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.byText.clear();
  s.total = 0;
}

}  // namespace hm::synthcache
