// Scripted input and recordings: parsed, played forward for the first frames, and
// (when short enough to walk) written back, which must read as the same frames.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "fuzz_support.h"
#include "platform/run/input_script.h"

namespace {

// Caps the playing time of one input, however late its last frame is.
constexpr std::int64_t kFramesPlayed = 600;
constexpr std::int64_t kLongestWritten = 20000;  // toJson walks every covered frame

// Touches are compared by index, so their order counts. Positions are compared by their bytes: a
// NaN matches the same NaN, while 0 and -0 differ.
bool same(const hm::RawInput& a, const hm::RawInput& b) {
  if (a.keysHeld != b.keysHeld || a.touches.size() != b.touches.size()) return false;
  for (std::size_t i = 0; i < a.touches.size(); ++i) {
    const hm::RawTouch& s = a.touches[i];
    const hm::RawTouch& t = b.touches[i];
    if (s.fingerId != t.fingerId || s.canceled != t.canceled ||
        std::memcmp(&s.position, &t.position, sizeof s.position) != 0)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto script = hm::InputScript::parse(hm::fuzz::text(data, size), "fuzz.json", error);
  // Text the parser rejects is an ordinary outcome, not a failure.
  if (!script) return 0;
  const std::int64_t last = script->lastFrame();
  hm::InputScript::Cursor cursor(*script);
  for (std::int64_t f = 1; f <= std::min(last, kFramesPlayed); ++f) cursor.at(f);
  // A script ending at frame 50000 stops here after 600 played frames; one ending at 1000 goes on
  // to have all 1000 compared.
  if (last > kLongestWritten) return 0;

  const std::string written = script->toJson();
  auto back = hm::InputScript::parse(written, "written.json", error);
  if (!back) {
    // The abort is what makes the fuzzer record the input as a crash.
    std::fprintf(stderr, "a written script does not read back: %s\n", error.c_str());
    std::abort();
  }
  // Each script gets a fresh cursor, and both advance together from frame 1.
  hm::InputScript::Cursor a(*script), b(*back);
  for (std::int64_t f = 1; f <= last; ++f)
    if (!same(a.at(f), b.at(f))) {
      std::fprintf(stderr, "a written script reads back other input at frame %lld\n", static_cast<long long>(f));
      std::abort();
    }
  // The seed and run settings do not show in the per-frame input, so they need a check of their
  // own.
  if (back->seed() != script->seed() || back->run().endFrame != script->run().endFrame ||
      back->run().screen != script->run().screen || back->run().digest != script->run().digest) {
    std::fprintf(stderr, "a written script reads back another run\n");
    std::abort();
  }
  return 0;
}
