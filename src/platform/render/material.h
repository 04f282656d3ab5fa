#pragma once
// Materials: the surface values a renderer draws with.
//
// A Material asset is a JSON file or an inline description:
//   {"color": [0.4, 0.1, 0.1], "mainTexture": "textures/wall.png",
//    "textureOffset": [0, 0], "textureScale": [2, 2]}
// ("mainTexture" takes a path or a texture description, see texture.h). It only gives
// starting values: every renderer copies them into its own instance, so changing one
// door's colour changes that door alone. A material that cannot be read is magenta,
// with one warning naming it.
#include "platform/base/asset.h"
#include "platform/base/math.h"

namespace hm {

class Texture;

struct MaterialValues {
  Color color{1, 1, 1, 1};
  Texture* mainTexture = nullptr;
  Vec2 textureOffset{0, 0};
  Vec2 textureScale{1, 1};
};

class Material : public Asset {
 public:
  static constexpr const char* kAssetKind = "Material";
  MaterialValues values;
};

}  // namespace hm
