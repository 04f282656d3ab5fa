#pragma once
// Shows the picture of the chosen level on its own object: `levelVald` exactly 1
// gives `myTexture1`, exactly 2 `myTexture2`; any other value leaves the texture.
#include "platform/core/component.h"
#include "platform/render/texture.h"

namespace hm {

struct ChangeTexture : Component {
  Ref<Texture> myTexture1, myTexture2;
  float levelVald = 0;  // set in the scene
  void update() override;
  static void describe(Describe<ChangeTexture>& d);
};

}  // namespace hm
