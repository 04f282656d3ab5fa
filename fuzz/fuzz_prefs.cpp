// A preference file as the game finds it at start-up. The store opens it (a damaged
// one is moved aside), takes one change, and a second store must read back exactly
// what the first holds. The file lives in a private scratch folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include "fuzz_support.h"
#include "platform/base/log.h"
#include "platform/base/preferences.h"
#include "platform/base/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(hm::fuzz::scratchDir()) / "prefs";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  const std::string path = (dir / "preferences.json").string();
  std::string error;
  if (!hm::writeFileAtomically(path, hm::fuzz::text(data, size), error)) std::abort();

  hm::Log log;
  log.setSink(hm::Log::Sink::None);
  std::map<std::string, int, std::less<>> held;
  {
    hm::FilePreferences prefs(path, log);
    prefs.setInt("fuzz", 1);
    if (!prefs.writable()) return 0;  // kept in memory only: nothing to read back
    held = prefs.values();
  }
  hm::FilePreferences again(path, log);
  if (again.values() != held) {
    std::fprintf(stderr, "preferences written did not read back the same\n");
    std::abort();
  }
  return 0;
}
