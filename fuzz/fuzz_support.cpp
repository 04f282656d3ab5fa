#include "fuzz_support.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include "platform/audio/synth_cache.h"
#include "platform/base/text.h"
#include "platform/scene/scene_manager.h"

namespace hm::fuzz {

namespace fs = std::filesystem;

const Files& shippedContent() {
  static const Files files = [] {
    Files out;
    const fs::path root = HM_FUZZ_CONTENT;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      std::string bytes, error;
      if (!readFile(entry.path().string(), bytes, error)) throw std::runtime_error(error);
      out.emplace(entry.path().lexically_relative(root).generic_string(), std::move(bytes));
    }
    return out;
  }();
  return files;
}

std::unique_ptr<Engine> makeEngine(Files files) {
  EngineOptions options;
  options.contentDir = HM_FUZZ_CONTENT;  // never read: the files below stand in for it
  auto engine = std::make_unique<Engine>(options);
  engine->log().setSink(Log::Sink::None);
  engine->assets().serveFromMemory(std::move(files));
  synthcache::setFolder("");  // no sound cache on disk either
  std::string error;
  engine->scenes().loadSceneList(error);  // a damaged list leaves it empty, which is fine
  return engine;
}

const std::string& scratchDir() {
  static const std::string dir = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/hm_fuzz_XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    // Gone when the program ends, whatever it left behind.
    static struct Cleanup {
      std::string path;
      ~Cleanup() {
        std::error_code ec;
        fs::remove_all(path, ec);
      }
    } cleanup{pattern};
    return pattern;
  }();
  return dir;
}

}  // namespace hm::fuzz
