/*
 * Translates layer numbers to names and back through one table.
 */
#include "platform/core/layers.h"

namespace hm {
namespace {
// Entries 6 to 31 are null, so both lookups test the pointer first.
constexpr const char* kNames[kLayerCount] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
}

int layerFromName(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (kNames[i] && name == kNames[i]) return i;
  return -1;
}

const char* layerName(int layer) {
  if (layer < 0 || layer >= kLayerCount || !kNames[layer]) return "";
  return kNames[layer];
}

}  // namespace hm
