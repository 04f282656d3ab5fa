#pragma once
// Object layers (0..31) and layer masks.
#include <cstdint>
#include <string_view>

namespace hm {

inline constexpr int kLayerCount = 32;
inline constexpr int kIgnoreRaycastLayer = 2;

struct LayerMask {
  std::uint32_t bits = 0;
  constexpr bool contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && ((bits >> layer) & 1u) != 0;
  }
  constexpr LayerMask inverted() const { return {~bits}; }
  static constexpr LayerMask everything() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask of(int layer) { return {1u << layer}; }
  // Every layer except "Ignore Raycast": what a query sees when it names no mask.
  static constexpr LayerMask defaultRaycast() { return {~(1u << kIgnoreRaycastLayer)}; }
  friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

// Built-in layer names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
// 5 "UI". Returns -1 for a name that is not one of them.
int layerFromName(std::string_view name);
const char* layerName(int layer);  // "" for a layer without a name

}  // namespace hm
