// A prefab file: placed twice by a fixed scene (the second instance moved, so
// references inside each instance must resolve within it), then one frame.
#include "fuzz_support.h"
#include "platform/scene/scene_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  hm::fuzz::Files files = hm::fuzz::shippedContent();
  files["prefabs/fuzz.json"] = hm::fuzz::text(data, size);
  auto engine = hm::fuzz::makeEngine(std::move(files));
  engine->scenes().addSource("Fuzz", R"({"objects": [
    {"prefab": "fuzz", "name": "First"},
    {"prefab": "fuzz", "name": "Second", "position": [2, 0, 0]}]})");
  if (engine->scenes().loadNow("Fuzz")) engine->frame(1.0f / 60.0f);
  return 0;
}
