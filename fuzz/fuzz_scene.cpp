// A scene file as the loader gets it: parse, build (prefabs and assets from the
// shipped content in memory), place, and one frame of the result.
#include "fuzz_support.h"
#include "platform/scene/scene_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto engine = hm::fuzz::makeEngine(hm::fuzz::shippedContent());
  engine->scenes().addSource("Fuzz", hm::fuzz::text(data, size));
  if (engine->scenes().loadNow("Fuzz")) engine->frame(1.0f / 60.0f);
  return 0;
}
